#pragma once

#include <string>
#include <vector>

#include "core/data/QuestType.h"

namespace lexiloop {

// One authored quest: what it counts, when it completes, which quests must be claimed first
// and what it pays.
struct QuestDefinition {
    int id = 0;
    QuestType type = QuestType::WatchXAds;
    int goal = 0;
    std::vector<int> dependencies;
    int coinReward = 0;
    std::string title;
    std::string description;
};

}  // namespace lexiloop
