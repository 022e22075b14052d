/*
 * Lays text out in the node's local units and uses that layout for drawing, for width and for
 * locating single characters. MakeLayout is run afresh on each call and nothing is cached, so
 * changes to the public fields take effect at once, at the cost of measuring every code point
 * again. Local y points up: the first line has the highest y and later ones go down from there.
 */
#include "platform/engine/TextMesh.h"

#include <algorithm>

#include "platform/engine/DrawContext.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/render/ITextMetrics.h"
#include "platform/ui/TextMarkup.h"

namespace lexiloop {

namespace {
// Metrics are asked at one size and scaled, so layout does not depend on the drawing scale.
constexpr float kMeasurePixels = 64.0f;
}  // namespace

ITextMetrics& TextMesh::metrics() const { return engine().textMetrics(); }

TextMesh::Layout TextMesh::MakeLayout(ITextMetrics& m) const {
    Layout layout;
    // Scales from the measuring size to scene units: with fontSize 0.5, an advance of 32 pixels
    // becomes 0.25.
    float k = fontSize / kMeasurePixels;
    layout.lineHeight = m.LineHeight(fontStyle, kMeasurePixels) * k;
    layout.ascent = m.Ascent(fontStyle, kMeasurePixels) * k;
    std::vector<std::string> points = TextMarkup::SplitCodePoints(text);
    // Starts with one line, so even an empty text has a line box and a width of 0.
    std::vector<float> lineWidths{0};
    int line = 0;
    for (auto& cp : points) {
        Glyph g;
        g.utf8 = cp;
        g.line = line;
        // A line break gets a glyph of zero width at the end of its line, which keeps glyph
        // indexes in step with characterCount.
        if (cp == "\n") {
            g.x = lineWidths[line];
            layout.glyphs.push_back(g);
            lineWidths.push_back(0);
            ++line;
            continue;
        }
        // Each code point is measured alone, so spacing adjustments between neighbouring letters
        // are not included.
        auto adv = m.Advances(fontStyle, kMeasurePixels, cp);
        g.advance = (adv.empty() ? 0 : adv[0]) * k;
        g.x = lineWidths[line];
        lineWidths[line] += g.advance;
        layout.glyphs.push_back(g);
    }
    for (float w : lineWidths) {
        // The node's origin is the left edge, right edge or middle of each line, depending on the
        // alignment.
        float left = alignment == TextAlign::Left ? 0 : alignment == TextAlign::Right ? -w : -w / 2;
        layout.lineLeft.push_back(left);
    }
    // Half the total height, centring the block: two lines of 0.6 give a top of 0.6 and line
    // centres at 0.3 and -0.3.
    layout.top = layout.lineHeight * static_cast<float>(lineWidths.size()) / 2;
    return layout;
}

size_t TextMesh::characterCount() const { return TextMarkup::SplitCodePoints(text).size(); }

Vector2 TextMesh::GetCharacterLocalCenter(size_t index) const {
    Layout layout = MakeLayout(metrics());
    if (layout.glyphs.empty()) return {};
    // An index past the end gives the last character; an empty text has already returned the
    // origin.
    const Glyph& g = layout.glyphs[std::min(index, layout.glyphs.size() - 1)];
    float x = layout.lineLeft[g.line] + g.x + g.advance / 2;
    float y = layout.top - layout.lineHeight * (static_cast<float>(g.line) + 0.5f);
    return {x, y};
}

Vector3 TextMesh::GetCharacterPosition(size_t index) const {
    Vector2 p = node().LocalToWorld().Apply(GetCharacterLocalCenter(index));
    return {p.x, p.y, node().position().z};
}

std::vector<Vector3> TextMesh::GetCharacterPositions() const {
    const Layout layout = MakeLayout(metrics());
    const Affine2 world = node().LocalToWorld();
    const float z = node().position().z;
    std::vector<Vector3> positions;
    positions.reserve(layout.glyphs.size());
    for (const Glyph& g : layout.glyphs) {
        const Vector2 local{layout.lineLeft[g.line] + g.x + g.advance / 2,
                            layout.top - layout.lineHeight * (static_cast<float>(g.line) + 0.5f)};
        const Vector2 p = world.Apply(local);
        positions.push_back({p.x, p.y, z});
    }
    return positions;
}

float TextMesh::Width() const {
    Layout layout = MakeLayout(metrics());
    float w = 0;
    // Holds for centred text only, where the left edge is minus half the width. Other alignments
    // are measured from the glyphs' right edges below.
    for (size_t i = 0; i < layout.lineLeft.size(); ++i) w = std::max(w, -2 * layout.lineLeft[i]);
    if (alignment != TextAlign::Center) {
        w = 0;
        for (auto& g : layout.glyphs) w = std::max(w, g.x + g.advance);
    }
    return w;
}

void TextMesh::Draw(DrawContext& context) const {
    if (text.empty() || color.a * context.alpha <= 0) return;
    Affine2 world = node().LocalToWorld();
    float pixelSize = fontSize * world.Scale().y * context.pixelsPerUnit();
    // Text under one pixel high is skipped, and so is a zero or negative scale.
    if (pixelSize < 1) return;
    Layout layout = MakeLayout(context.renderer().TextMetrics());
    TextStyle style;
    style.font = fontStyle;
    style.pixelSize = pixelSize;
    style.color = color.WithAlpha(color.a * context.alpha);
    // Alignment is already part of lineLeft, so each line is drawn from its left edge.
    style.align = TextAlign::Left;
    if (material) style.gradient = material->ToGradient();
    for (size_t line = 0; line < layout.lineLeft.size(); ++line) {
        std::string s;
        for (auto& g : layout.glyphs)
            if (g.line == static_cast<int>(line) && g.utf8 != "\n") s += g.utf8;
        // An empty line draws nothing but keeps its height, since the offset below goes by line
        // index.
        if (s.empty()) continue;
        Vector2 topLeft{layout.lineLeft[line], layout.top - layout.lineHeight * static_cast<float>(line)};
        const PointF at = context.ToPixels(world.Apply(topLeft));
        // The halo goes first so that the letters cover its inner part.
        halo.Draw(context.renderer(), s, at, style, color.a * context.alpha);
        context.renderer().DrawText(s, at, style);
    }
}

}  // namespace lexiloop
