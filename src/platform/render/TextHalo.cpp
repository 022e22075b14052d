#include "platform/render/TextHalo.h"

#include <algorithm>
#include <cmath>

#include "platform/render/IRenderer.h"

namespace lexiloop {

void TextHalo::Draw(IRenderer& renderer, const std::string& line, PointF at, const TextStyle& style, float alpha) const {
    if (!On() || alpha <= 0) return;
    TextStyle halo = style;
    halo.gradient = Gradient{};
    halo.color = color.WithAlpha(color.a * alpha);
    const float r = width * style.pixelSize;
    // Copies round a circle, one every pixel and a half of its rim, so a wide halo stays smooth.
    const int steps = std::max(8, static_cast<int>(std::ceil(6.2831853f * r / 1.5f)));
    for (int i = 0; i < steps; ++i) {
        const float angle = 6.2831853f * static_cast<float>(i) / static_cast<float>(steps);
        renderer.DrawText(line, {at.x + r * std::cos(angle), at.y + r * std::sin(angle)}, halo);
    }
}

}  // namespace lexiloop
