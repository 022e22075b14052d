/*
 * Works out the colour of a ramp at one point and cuts a slice of a ramp out for part of a line.
 */
#include "platform/render/Gradient.h"

#include <algorithm>
#include <cmath>

namespace lexiloop {

Color Gradient::At(float u, float v) const {
    switch (kind) {
        case GradientKind::None:
            return Color::White();
        case GradientKind::Horizontal:
            return Color::Lerp(first, second, std::clamp(u, 0.0f, 1.0f));
        case GradientKind::Radial: {
            const float dx = (u - 0.5f) * 2.0f;
            // Scaled so that the middle of an edge lies 1 from the centre: (1, 0.5) gives exactly
            // second, while a corner is 1.41 away and is capped to 1.
            const float dy = (v - 0.5f) * 2.0f;
            return Color::Lerp(first, second, std::min(1.0f, std::sqrt(dx * dx + dy * dy)));
        }
    }
    return Color::White();
}

Gradient Gradient::Part(float u0, float u1) const {
    if (kind == GradientKind::None) return {};
    if (kind == GradientKind::Horizontal) return {GradientKind::Horizontal, At(u0, 0.5f), At(u1, 0.5f)};
    const Color middle = At((u0 + u1) * 0.5f, 0.5f);
    return {GradientKind::Horizontal, middle, middle};
}

}  // namespace lexiloop
