/*
 * Gathers the tuning values as compile-time constants, which can be used wherever a constant
 * expression is needed, and declares the reward lists, which are built at run time in the source
 * file because they allocate. Changing a number here means recompiling the code that includes it.
 */
#pragma once

#include <memory>

#include "core/data/InventoryCommit.h"
#include "core/data/InventoryData.h"

namespace lexiloop {

// The game's fixed numbers: unlock levels, prices, intervals, event thresholds and event
// rewards. Compiled in; the reward lists are made once and never changed, so a commit made from
// one can keep the list object itself.
struct GameConfig {
    static constexpr int HINT_UNLOCK_LEVEL = 2;
    static constexpr int DART_UNLOCK_LEVEL = 20;
    static constexpr int MULTIPLE_HINT_UNLOCK_LEVEL = 48;
    static constexpr int SHAREHELP_HINT_UNLOCK_LEVEL = 22;
    // Prices are in coins. At 25 coins a rewarded ad, four ads pay for one hint of 100 and eight
    // for a dart of 200.
    static constexpr int HINT_COIN_PRICE = 100;
    static constexpr int DART_COIN_PRICE = 200;
    static constexpr int MULTIPLEHINT_COIN_PRICE = 300;
    static constexpr int MULTIPLEHINT_AMOUNT = 5;
    static constexpr int HINT_REMINDER_INTERVAL_SECONDS = 30;
    static constexpr int DAILY_PUZZLE_UNLOCK_LEVEL = 13;
    static constexpr int DAILY_PUZZLE_TIMER_HOUR_LEFT = 6;
    // Hour and minute are read together, on a 24-hour clock: 14 and 0 give 14:00 local time.
    static constexpr int DAILY_PUZZLE_LOCALTIME_HOUR = 14;
    static constexpr int DAILY_PUZZLE_LOCALTIME_MINUTE = 0;
    static constexpr int DAILY_GIFT_UNLOCK_LEVEL = 10;
    // A fixed figure, not derived from the chapter catalogue, so a longer or shorter catalogue
    // does not move it.
    static constexpr int MAX_LEVEL = 6400;
    static constexpr int MAX_DAILY_LEVEL = 44;
    static constexpr int REWARDED_AD_COINS = 25;
    static constexpr int PROGRESS_HELP_NOTIFICATION_LEVEL = 5;
    static constexpr int RATE_POPUP_LEVEL = 25;
    static constexpr int WELCOME_GIFT_LEVEL = 12;
    static constexpr int WELCOME_GIFT_COINS = 420;
    static constexpr int QUEST_UNLOCK_LEVEL = 50;
    static constexpr int WEEKLY_EVENT_UNLOCK_LEVEL = 85;
    // Each event's three thresholds rise, here 30, 130, 200; keep that order when changing one.
    static constexpr int WORD_FIND_EVENT_GIFT1 = 30;
    static constexpr int WORD_FIND_EVENT_GIFT2 = 130;
    static constexpr int WORD_FIND_EVENT_GIFT3 = 200;
    static constexpr int LEVEL_FINISH_EVENT_GIFT1 = 10;
    static constexpr int LEVEL_FINISH_EVENT_GIFT2 = 40;
    static constexpr int LEVEL_FINISH_EVENT_GIFT3 = 60;
    static constexpr int HINT_USE_EVENT_GIFT1 = 5;
    static constexpr int HINT_USE_EVENT_GIFT2 = 20;
    static constexpr int HINT_USE_EVENT_GIFT3 = 30;

    using RewardList = std::shared_ptr<InventoryDataList>;
    // Only the pointer is const. The list behind it can still be written to, and a change would
    // show up for everyone who holds it, so copy a list before altering it.
    static const RewardList WORD_FIND_REWARD1;
    static const RewardList WORD_FIND_REWARD2;
    static const RewardList WORD_FIND_REWARD3;
    static const RewardList LEVEL_FINISH_EVENT_REWARD1;
    static const RewardList LEVEL_FINISH_EVENT_REWARD2;
    static const RewardList LEVEL_FINISH_EVENT_REWARD3;
    static const RewardList HINT_USE_EVENT_REWARD1;
    static const RewardList HINT_USE_EVENT_REWARD2;
    static const RewardList HINT_USE_EVENT_REWARD3;
};

}  // namespace lexiloop
