#pragma once

#include "core/flow/GameConfig.h"
#include "features/weeklyevents/WeeklyEventPopup.h"
#include "features/weeklyevents/WeeklyEventTitles.h"

namespace lexiloop {

// The popup of the weekly event of gems for hints used.
class HintUseEventPopup : public WeeklyEventPopup {
public:
    HintUseEventPopup()
        : WeeklyEventPopup({WeeklyEventType::HintUse,
                            WeeklyEventTitles::Title(WeeklyEventType::HintUse),
                            InventoryType::Gem,
                            {GameConfig::HINT_USE_EVENT_GIFT1, GameConfig::HINT_USE_EVENT_GIFT2, GameConfig::HINT_USE_EVENT_GIFT3},
                            {GameConfig::HINT_USE_EVENT_REWARD1, GameConfig::HINT_USE_EVENT_REWARD2, GameConfig::HINT_USE_EVENT_REWARD3},
                            "Use HINTS and collect GEMS\nto earn big REWARDS!",
                            "HintUseEventReward",
                            "HintUseEventPlayPlayButtonClicked",
                            "HintUseEventPlayButtonClicked_NoLevels",
                            QuestType::FinishHintUseEventXTimes}) {}
};

}  // namespace lexiloop
