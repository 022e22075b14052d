#pragma once
// Measures text for layout (wrapping, alignment, character positions) without drawing it, so it
// works headless. Sizes are font pixel sizes (the em height); results are in the same pixels.
// Text is UTF-8; one advance per code point, kerning folded into the earlier character.

#include <string_view>
#include <vector>

#include "platform/render/FontStyle.h"

namespace lexiloop {

class ITextMetrics {
public:
    virtual ~ITextMetrics() = default;

    virtual std::vector<float> Advances(FontStyle style, float pixelSize, std::string_view utf8) = 0;
    // Distance between baselines of consecutive lines.
    virtual float LineHeight(FontStyle style, float pixelSize) = 0;
    // Height of the line box above the baseline.
    virtual float Ascent(FontStyle style, float pixelSize) = 0;

    float TextWidth(FontStyle style, float pixelSize, std::string_view utf8) {
        float w = 0.0f;
        for (float a : Advances(style, pixelSize, utf8)) w += a;
        return w;
    }
};

}  // namespace lexiloop
