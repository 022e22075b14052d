/*
 * Draws a halo as a ring of copies of the same line. TextHalo::Draw settles the flat colour and
 * the radius, and IRenderer::DrawTextHalo spreads the copies over the circle, so the letters
 * themselves must be drawn afterwards to lie on top.
 */
#include "platform/render/TextHalo.h"

#include <algorithm>
#include <cmath>

#include "platform/render/IRenderer.h"

namespace lexiloop {

// With 32 px text and a width of 0.12 the radius is 3.84 px, the rim about 24.1 px, and the count
// 17.
int TextHalo::Copies(float radius) {
    // One every pixel and a half of the rim, so a wide halo stays smooth.
    return std::max(8, static_cast<int>(std::ceil(6.2831853f * radius / 1.5f)));
}

void TextHalo::Draw(IRenderer& renderer, const std::string& line, PointF at, const TextStyle& style, float alpha) const {
    if (!On() || alpha <= 0) return;
    TextStyle halo = style;
    // The style's ramp is multiplied into the text, so it is cleared to keep the halo one flat
    // colour.
    halo.gradient = Gradient{};
    halo.color = color.WithAlpha(color.a * alpha);
    renderer.DrawTextHalo(line, at, halo, width * style.pixelSize);
}

void IRenderer::DrawTextHalo(std::string_view utf8, PointF position, const TextStyle& style, float radius) {
    const int steps = TextHalo::Copies(radius);
    for (int i = 0; i < steps; ++i) {
        const float angle = 6.2831853f * static_cast<float>(i) / static_cast<float>(steps);
        DrawText(utf8, {position.x + radius * std::cos(angle), position.y + radius * std::sin(angle)}, style);
    }
}

}  // namespace lexiloop
