#pragma once

#include "core/flow/GameConfig.h"
#include "features/weeklyevents/WeeklyEventPopup.h"
#include "features/weeklyevents/WeeklyEventTitles.h"

namespace lexiloop {

// The popup of the weekly event of flowers for progress levels finished.
class LevelFinishEventPopup : public WeeklyEventPopup {
public:
    LevelFinishEventPopup()
        : WeeklyEventPopup({WeeklyEventType::LevelFinish,
                            WeeklyEventTitles::Title(WeeklyEventType::LevelFinish),
                            InventoryType::Flower,
                            {GameConfig::LEVEL_FINISH_EVENT_GIFT1, GameConfig::LEVEL_FINISH_EVENT_GIFT2, GameConfig::LEVEL_FINISH_EVENT_GIFT3},
                            {GameConfig::LEVEL_FINISH_EVENT_REWARD1, GameConfig::LEVEL_FINISH_EVENT_REWARD2, GameConfig::LEVEL_FINISH_EVENT_REWARD3},
                            "Complete LEVELS and collect FLOWERS\nto earn big REWARDS!",
                            "LevelFinishEventReward",
                            "LevelFinishEventPlayPlayButtonClicked",
                            "LevelFinishEventPlayButtonClicked_NoLevels",
                            QuestType::FinishLevelFinishEventXTimes}) {}
};

}  // namespace lexiloop
