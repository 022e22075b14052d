#pragma once
// How one textured or solid quad is drawn: turned about its centre, tinted, cut from part of
// its texture and graded by a material's ramp. A plain value.

#include <optional>

#include "platform/render/Color.h"
#include "platform/render/Gradient.h"
#include "platform/render/RectF.h"

namespace lexiloop {

struct DrawOptions {
    float rotationDegrees = 0.0f;  // clockwise on screen, about the destination's centre
    Color tint = Color::White();   // multiplied in, alpha included
    std::optional<RectF> source;   // texture pixels; whole texture when empty
    Gradient gradient;             // multiplied in across the destination

    static DrawOptions Tinted(Color tint) {
        DrawOptions o;
        o.tint = tint;
        return o;
    }
    static DrawOptions Graded(Gradient gradient) {
        DrawOptions o;
        o.gradient = gradient;
        return o;
    }
};

}  // namespace lexiloop
