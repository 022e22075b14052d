#pragma once

#include <vector>

#include "core/data/QuestData.h"

namespace lexiloop {

// The saved quests of the player, in definition order.
struct QuestDataCollection {
    std::vector<QuestData> quests;
};

}  // namespace lexiloop
