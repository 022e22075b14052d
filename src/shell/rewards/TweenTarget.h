#pragma once

namespace lexiloop {

// The places on screen that reward icons fly to, one per counter.
enum class TweenTarget {
    CoinTarget = 0,
    HintTarget = 1,
    DartTarget = 2,
    MultipleHintTarget = 3,
    WisdomTargetIntro = 4,
    WisdomTargetResults = 5,
    CandyTarget = 6,
    FlowerTarget = 7,
    GemTarget = 8,
};

}  // namespace lexiloop
