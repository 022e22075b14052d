#pragma once

namespace lexiloop {

// The level set's shared gradient materials, by what they colour.
enum class MaterialRefTypes {
    HorizontalGradientLevelSet = 0,
    SliderGradientLevelSet = 1,
    BgTransitionGradientLevelSet = 2,
};

}  // namespace lexiloop
