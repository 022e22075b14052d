#pragma once

#include <cstdint>

namespace lexiloop {

// What a quest counts; stored in the saved game as its number.
enum class QuestType : std::int32_t {
    WatchXAds = 0,
    FindXWords = 1,
    FinishXDailyPuzzles = 2,
    ReachXLevel = 3,
    FindXExtraWords = 4,
    ReachXWisdom = 5,
    UseXDarts = 6,
    UseXHints = 7,
    UseXMultipleHints = 8,
    FinishHintUseEventXTimes = 9,
    FinishWordFindEventXTimes = 10,
    FinishLevelFinishEventXTimes = 11,
    CompleteXQuests = 12,
};

}  // namespace lexiloop
