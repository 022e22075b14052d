#pragma once

#include "core/data/QuestState.h"
#include "core/data/QuestType.h"

namespace lexiloop {

// Saved progress of one quest, keyed by its definition's id.
struct QuestData {
    int id = 0;
    QuestType type = QuestType::WatchXAds;
    int progress = 0;
    QuestState state = QuestState::Hidden;
};

}  // namespace lexiloop
