#pragma once

namespace lexiloop {

// Easing functions that reshape a tween's normalised time; OutQuad is the default of every tween.
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InBack,
    OutBack,
};

// The eased value of t in 0..1; 0 maps to 0 and 1 to 1 (OutBack overshoots in between).
float EaseValue(Ease ease, float t);

}  // namespace lexiloop
