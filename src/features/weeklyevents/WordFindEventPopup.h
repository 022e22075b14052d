#pragma once

#include "core/flow/GameConfig.h"
#include "features/weeklyevents/WeeklyEventPopup.h"
#include "features/weeklyevents/WeeklyEventTitles.h"

namespace lexiloop {

// The popup of the weekly event of candies for words found.
class WordFindEventPopup : public WeeklyEventPopup {
public:
    WordFindEventPopup()
        : WeeklyEventPopup({WeeklyEventType::WordFind,
                            WeeklyEventTitles::Title(WeeklyEventType::WordFind),
                            InventoryType::Candy,
                            {GameConfig::WORD_FIND_EVENT_GIFT1, GameConfig::WORD_FIND_EVENT_GIFT2, GameConfig::WORD_FIND_EVENT_GIFT3},
                            {GameConfig::WORD_FIND_REWARD1, GameConfig::WORD_FIND_REWARD2, GameConfig::WORD_FIND_REWARD3},
                            "Find WORDS and collect CANDIES\nto earn big REWARDS!",
                            "WordFindEventReward",
                            "WordEventPlayPlayButtonClicked",
                            "WordEventPlayButtonClicked_NoLevels",
                            QuestType::FinishWordFindEventXTimes}) {}
};

}  // namespace lexiloop
