#pragma once
// Text metrics that need no font files: every character advances by a fixed share of the size.
// The null renderer uses it so headless layout is deterministic on any machine.

#include "platform/render/ITextMetrics.h"

namespace lexiloop {

class FixedTextMetrics : public ITextMetrics {
public:
    static constexpr float ADVANCE = 0.6f;      // of the pixel size, per code point
    static constexpr float LINE_HEIGHT = 1.2f;  // of the pixel size
    static constexpr float ASCENT = 0.9f;       // of the pixel size

    std::vector<float> Advances(FontStyle style, float pixelSize, std::string_view utf8) override;
    float LineHeight(FontStyle style, float pixelSize) override { return pixelSize * LINE_HEIGHT; }
    float Ascent(FontStyle style, float pixelSize) override { return pixelSize * ASCENT; }
};

}  // namespace lexiloop
