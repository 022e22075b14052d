#pragma once

namespace lexiloop {

class ITextMetrics;
class RectTransform;
class Text;

// A chip (a plate holding a figure) sized to its figure: it widens with the text up to
// `maxWidth`, and past that the text's font shrinks so the figure still fits inside. Widths are
// canvas units; `padding` is the chip's width beside the text (its icon and margins).
struct ChipFit {
    float padding = 0;
    float minWidth = 0;
    float maxWidth = 1e9f;
    float fontSize = 48;

    void Apply(Text& text, RectTransform& chip, ITextMetrics& metrics) const;
};

}  // namespace lexiloop
