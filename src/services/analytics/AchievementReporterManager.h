#pragma once

#include <algorithm>
#include <string>
#include <vector>

namespace lexiloop {

// The achievement hook: unlocks nothing, only remembers which ids were reported (so tests and
// the scenario driver can see them), each once in the order first reported: past level 7000
// every level reports twelve ids again, and the list must not grow with them.
class AchievementReporterManager {
public:
    static AchievementReporterManager* Instance;

    void Report(const std::string& id) {
        if (std::find(reportedIds.begin(), reportedIds.end(), id) == reportedIds.end()) reportedIds.push_back(id);
    }

    std::vector<std::string> reportedIds;
};

}  // namespace lexiloop
