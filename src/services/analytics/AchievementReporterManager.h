#pragma once

#include <string>
#include <vector>

namespace lexiloop {

// The achievement hook: unlocks nothing, only remembers which ids were reported (so tests and
// the scenario driver can see them).
class AchievementReporterManager {
public:
    static AchievementReporterManager* Instance;

    void Report(const std::string& id) { reportedIds.push_back(id); }

    std::vector<std::string> reportedIds;
};

}  // namespace lexiloop
