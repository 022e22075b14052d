#include "platform/render/TextHalo.h"

#include <cmath>

#include "platform/render/IRenderer.h"

namespace lexiloop {

void TextHalo::Draw(IRenderer& renderer, const std::string& line, PointF at, const TextStyle& style, float alpha) const {
    if (!On() || alpha <= 0) return;
    TextStyle halo = style;
    halo.gradient = Gradient{};
    halo.color = color.WithAlpha(color.a * alpha);
    const float r = width * style.pixelSize;
    // Twelve copies round a circle: smooth enough at the widths letters take.
    constexpr int kSteps = 12;
    for (int i = 0; i < kSteps; ++i) {
        const float angle = 6.2831853f * static_cast<float>(i) / kSteps;
        renderer.DrawText(line, {at.x + r * std::cos(angle), at.y + r * std::sin(angle)}, halo);
    }
}

}  // namespace lexiloop
