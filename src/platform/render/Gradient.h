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
    // The part of a line's ramp from u0 to u1 across it, as a horizontal ramp over that part (a
    // glyph's share of its text's ramp); a radial ramp gives its colour at the part's middle.
    Gradient Part(float u0, float u1) const;
    constexpr bool operator==(const Gradient&) const = default;
};

}  // namespace lexiloop
