/*
 * Lays text out in the rectangle's local units and draws it in passes. Markup becomes coloured
 * runs, runs become single code points with advances, and these are broken into lines, then
 * regrouped into pieces of one colour with an x position. Drawing repeats the layout on each call
 * and sends the pieces through the node's transform for shadow, halo and letters in turn.
 */
#include "platform/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/DrawContext.h"
#include "platform/engine/Node.h"
#include "platform/render/ITextMetrics.h"
#include "platform/ui/RectTransform.h"

namespace lexiloop {

namespace {

// One code point with its own colour and scaled advance, so a line can break inside a run without
// losing colours.
struct Char {
    std::string utf8;
    Color color;
    float advance = 0;
};

}  // namespace

std::string Text::PlainText() const {
    if (!richText) return text;
    std::string out;
    for (auto& run : TextMarkup::Parse(text, color)) out += run.text;
    return out;
}

std::vector<Text::Line> Text::LayoutLines(ITextMetrics& metrics) const { return Layout(metrics, wrap); }

std::vector<Text::Line> Text::Layout(ITextMetrics& metrics, bool wrapLines) const {
    // Advances are measured at one fixed size and scaled, so line breaks do not depend on screen
    // resolution: an advance of 32 at font size 48 becomes 32 * 0.75 = 24.
    constexpr float kMeasure = 64.0f;
    float k = fontSize / kMeasure;
    std::vector<TextMarkup::Run> runs = richText ? TextMarkup::Parse(text, color)
                                                 : std::vector<TextMarkup::Run>{{text, color}};
    std::vector<Char> chars;
    for (auto& run : runs)
        for (auto& cp : TextMarkup::SplitCodePoints(run.text)) {
            auto adv = cp == "\n" ? std::vector<float>{0} : metrics.Advances(fontStyle, kMeasure, cp);
            chars.push_back({cp, run.color, (adv.empty() ? 0 : adv[0]) * k});
        }
    // The huge width means only '\n' breaks lines when wrapping is off.
    float maxWidth = wrapLines ? rect().rect().width : 1e30f;
    // Break into lines of char indices: at '\n', and at the last space before the width is exceeded.
    std::vector<std::pair<size_t, size_t>> spans;
    size_t lineStart = 0, lastSpace = std::string::npos;
    float width = 0;
    for (size_t i = 0; i < chars.size(); ++i) {
        if (chars[i].utf8 == "\n") {
            spans.push_back({lineStart, i});
            lineStart = i + 1;
            lastSpace = std::string::npos;
            width = 0;
            continue;
        }
        if (chars[i].utf8 == " ") lastSpace = i;
        width += chars[i].advance;
        // A space may overhang the edge, and a line's first character stays even if it alone is
        // too wide, which avoids empty lines.
        if (width > maxWidth + 1e-3f && i > lineStart && chars[i].utf8 != " ") {
            // With no usable space the word itself is cut before this character. For "aaa bbb" at
            // 10 per character and width 50, the second 'b' reaches 60, so the cut is at the
            // space, index 3.
            size_t cut = lastSpace != std::string::npos && lastSpace > lineStart ? lastSpace : i;
            spans.push_back({lineStart, cut});
            // The space at the cut is dropped; it belongs to neither line.
            lineStart = cut == i ? i : cut + 1;
            lastSpace = std::string::npos;
            width = 0;
            // Characters already carried to the new line must be counted again: here "bb", so 20.
            for (size_t j = lineStart; j <= i; ++j) width += chars[j].advance;
        }
    }
    // The last line has no break to close it; empty text still yields one empty line.
    spans.push_back({lineStart, chars.size()});

    auto r = rect().rect();
    float lineHeight = metrics.LineHeight(fontStyle, kMeasure) * k * lineSpacing;
    float blockHeight = lineHeight * static_cast<float>(spans.size());
    // Y is up, so the top is the highest edge: a 60 high block centred on 0 starts at 30.
    float top = verticalAlignment == VerticalAlign::Top      ? r.y + r.height
                : verticalAlignment == VerticalAlign::Bottom ? r.y + blockHeight
                                                             : r.y + r.height / 2 + blockHeight / 2;
    std::vector<Line> lines;
    for (size_t li = 0; li < spans.size(); ++li) {
        auto [from, to] = spans[li];
        while (to > from && chars[to - 1].utf8 == " ") --to;  // trailing spaces take no room
        Line line;
        line.top = top - lineHeight * static_cast<float>(li);
        for (size_t i = from; i < to; ++i) line.width += chars[i].advance;
        float x = alignment == TextAlign::Left ? r.x : alignment == TextAlign::Right ? r.x + r.width - line.width
                                                                                      : r.x + (r.width - line.width) / 2;
        for (size_t i = from; i < to; ++i) {
            // x runs on across pieces, so a colour change leaves no gap.
            if (line.pieces.empty() || !(line.pieces.back().color == chars[i].color))
                line.pieces.push_back({"", chars[i].color, x});
            line.pieces.back().text += chars[i].utf8;
            x += chars[i].advance;
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

// Explicit line breaks still count, and trailing spaces do not.
float Text::PreferredWidth(ITextMetrics& metrics) const {
    float widest = 0;
    for (const auto& line : Layout(metrics, false)) widest = std::max(widest, line.width);
    return widest;
}

void Text::DrawUi(DrawContext& context) const {
    if (text.empty()) return;
    Color base = DrawColor(context);
    // Tests the text's own colour, so at zero alpha even runs with their own markup colour are not
    // drawn.
    if (base.a <= 0) return;
    Affine2 world = node().LocalToWorld();
    float pixelSize = fontSize * std::fabs(world.Scale().y) * context.pixelsPerUnit();
    if (pixelSize < 1) return;
    TextStyle style;
    style.font = fontStyle;
    style.pixelSize = pixelSize;
    // The layout has already applied the alignment to each piece's x.
    style.align = TextAlign::Left;
    if (material) style.gradient = material->ToGradient();
    const auto lines = LayoutLines(context.renderer().TextMetrics());
    if (shadowColor.a > 0) {
        TextStyle shadow = style;
        // The shadow keeps its flat colour even when the letters have a gradient.
        shadow.gradient = Gradient{};
        for (const auto& line : lines) {
            for (const auto& piece : line.pieces) {
                // The shadow fades with its piece: 0.5 over a half-transparent piece gives 0.25.
                const float alpha = shadowColor.a * (piece.color * stateTint).a * context.alpha;
                shadow.color = shadowColor.WithAlpha(alpha);
                // The offset is added before the transform, so it turns and scales with the
                // widget.
                const Vector2 at = world.Apply({piece.x + shadowOffset.x, line.top + shadowOffset.y});
                context.renderer().DrawText(piece.text, context.ToPixels(at), shadow);
            }
        }
    }
    if (halo.On()) {
        for (const auto& line : lines)
            for (const auto& piece : line.pieces)
                halo.Draw(context.renderer(), piece.text, context.ToPixels(world.Apply({piece.x, line.top})), style,
                          (piece.color * stateTint).a * context.alpha);
    }
    // Letters come in a pass of their own, so no piece's shadow or halo covers a neighbour's
    // letters.
    for (auto& line : lines) {
        for (auto& piece : line.pieces) {
            Color c = piece.color * stateTint;
            style.color = c.WithAlpha(c.a * context.alpha);
            context.renderer().DrawText(piece.text, context.ToPixels(world.Apply({piece.x, line.top})), style);
        }
    }
}

}  // namespace lexiloop
