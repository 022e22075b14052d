/*
 * Configures the shared weekly event popup for the level event, passing values only and overriding
 * nothing.
 */
#pragma once

#include "core/flow/GameConfig.h"
#include "features/weeklyevents/WeeklyEventPopup.h"

namespace lexiloop {

// The popup of "ZERUD EV IZIDIRO": flowers for progress levels finished.
class LevelFinishEventPopup : public WeeklyEventPopup {
public:
    // Gift totals come first and rewards second, each in claiming order.
    // WeeklyEventManager::HasUnclaimedGift reads the same gift constants, so changing a total in
    // GameConfig, not here, keeps the popup and that check in agreement.
    LevelFinishEventPopup()
        : WeeklyEventPopup({WeeklyEventType::LevelFinish,
                            "ZERUD EV IZIDIRO",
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
