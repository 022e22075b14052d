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
            const float dy = (v - 0.5f) * 2.0f;
            return Color::Lerp(first, second, std::min(1.0f, std::sqrt(dx * dx + dy * dy)));
        }
    }
    return Color::White();
}

}  // namespace lexiloop
