#pragma once

#include <string>
#include <vector>

#include "platform/engine/Vector2.h"
#include "platform/render/Color.h"
#include "platform/render/FontStyle.h"
#include "platform/render/TextHalo.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/TextMarkup.h"

namespace lexiloop {

class ITextMetrics;

// A UI text in its rectangle: wraps at spaces to the rectangle's width (unless `wrap` is off),
// aligns horizontally and vertically, and takes inline <color=...> markup. Catches no pointer by
// default. `fontSize` is in canvas units.
class Text : public Graphic {
public:
    enum class VerticalAlign { Top, Middle, Bottom };

    std::string text;
    float fontSize = 48;
    FontStyle fontStyle = FontStyle::Regular;
    TextAlign alignment = TextAlign::Center;
    VerticalAlign verticalAlignment = VerticalAlign::Middle;
    bool wrap = true;
    bool richText = true;
    float lineSpacing = 1;
    // A copy drawn first, offset by `shadowOffset` (canvas units, y up), so light lettering
    // reads on any picture; none while its alpha is 0.
    Color shadowColor = Color::Clear();
    Vector2 shadowOffset{0, -6};
    // An edge all round the letters, drawn over the shadow and under the letters.
    TextHalo halo;

    Text() { raycastTarget = false; }

    struct Piece {
        std::string text;
        Color color;
        float x = 0;  // left edge in the rectangle's local units
    };
    struct Line {
        std::vector<Piece> pieces;
        float width = 0;
        float top = 0;  // top of the line box, local units (y up)
    };
    // The laid-out lines for these metrics (tests and the draw pass).
    std::vector<Line> LayoutLines(ITextMetrics& metrics) const;
    // Plain text without markup.
    std::string PlainText() const;
    // The width of its widest line, unwrapped (local units): what a chip needs to hold it.
    float PreferredWidth(ITextMetrics& metrics) const;

    void DrawUi(DrawContext& context) const override;

private:
    std::vector<Line> Layout(ITextMetrics& metrics, bool wrapLines) const;
};

}  // namespace lexiloop
