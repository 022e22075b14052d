#pragma once
// A colour ramp multiplied into a draw. Horizontal runs first→second from the left edge to the
// right edge of the destination; radial runs first (centre) → second (edge of the inscribed
// ellipse and beyond). Materials turn their named colour properties into one of these.

#include "platform/render/Color.h"

namespace lexiloop {

enum class GradientKind { None = 0, Horizontal = 1, Radial = 2 };

struct Gradient {
    GradientKind kind = GradientKind::None;
    Color first = Color::White();
    Color second = Color::White();

    // Colour at (u, v) in 0..1 across the destination rectangle.
    Color At(float u, float v) const;
    constexpr bool operator==(const Gradient&) const = default;
};

}  // namespace lexiloop
