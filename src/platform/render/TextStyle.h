#pragma once
// How one line of text is drawn: face, pixel size, colour, alignment and a material's ramp.
// A plain value.

#include "platform/render/Color.h"
#include "platform/render/FontStyle.h"
#include "platform/render/Gradient.h"

namespace lexiloop {

struct TextStyle {
    FontStyle font = FontStyle::Regular;
    float pixelSize = 32.0f;
    Color color = Color::White();
    TextAlign align = TextAlign::Left;
    Gradient gradient;  // multiplied in across the line's box
};

}  // namespace lexiloop
