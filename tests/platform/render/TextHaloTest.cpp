// Our compositor draws a text's halo ring as one picture per glyph; it must land where the
// copies drawn one by one land, at most a pixel off, as opaque and as faded as they are. Its
// copies sit on whole texels and its blends round once, so a few rim pixels differ a little.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/render/FixedTextMetrics.h"
#include "platform/render/OffscreenRenderer.h"
#include "platform/render/PixelBuffer.h"

namespace lexiloop {
namespace {

constexpr int W = 220, H = 120;

struct Case {
    const char* name;
    float pixelSize;
    float alpha;
    TextAlign align;
    float radius;
};

TEST(TextHalo, OneGoMatchesTheCopiesWithinAPixel) {
    const Case cases[] = {
        {"opaque", 40, 1.0f, TextAlign::Left, 4.8f},
        {"fading", 40, 0.45f, TextAlign::Left, 4.8f},
        {"between font sizes, centred", 57.3f, 1.0f, TextAlign::Center, 6.9f},
        {"small and thin", 14, 1.0f, TextAlign::Right, 1.2f},
    };
    auto r = OffscreenRenderer::Create(W, H);
    ASSERT_NE(r->TextMetrics().TextWidth(FontStyle::Bold, 40, "W"), FixedTextMetrics::ADVANCE * 40) << "no font loaded";
    for (const Case& c : cases) {
        TextStyle style;
        style.font = FontStyle::Bold;
        style.pixelSize = c.pixelSize;
        style.align = c.align;
        style.color = Color{0.1f, 0.3f, 0.2f, c.alpha};
        const PointF at{c.align == TextAlign::Left ? 12.3f : c.align == TextAlign::Center ? 110.6f : 205.2f, 20.7f};
        const Color backdrop{0.9f, 0.8f, 0.5f, 1};
        r->BeginFrame(backdrop);
        r->IRenderer::DrawTextHalo("WAXY", at, style, c.radius);
        const PixelBuffer copies = r->ReadPixels();
        r->BeginFrame(backdrop);
        r->DrawTextHalo("WAXY", at, style, c.radius);
        const PixelBuffer once = r->ReadPixels();
        int inked = 0, off = 0, worst = 0;
        for (int y = 1; y + 1 < H; ++y)
            for (int x = 1; x + 1 < W; ++x) {
                const Rgba8 got = once.At(x, y);
                inked += got.r != copies.At(0, 0).r;
                for (int ch = 0; ch < 3; ++ch) {
                    const auto of = [&](Rgba8 p) { return ch == 0 ? p.r : ch == 1 ? p.g : p.b; };
                    int lo = 255, hi = 0;
                    for (int dy = -1; dy <= 1; ++dy)
                        for (int dx = -1; dx <= 1; ++dx) {
                            lo = std::min(lo, static_cast<int>(of(copies.At(x + dx, y + dy))));
                            hi = std::max(hi, static_cast<int>(of(copies.At(x + dx, y + dy))));
                        }
                    const int beyond = std::max(lo - of(got), of(got) - hi);
                    off += beyond > 3;
                    worst = std::max(worst, beyond);
                }
            }
        EXPECT_GT(inked, 100) << c.name;
        EXPECT_LE(off, inked / 20) << c.name << ": pixels more than a pixel's shift away";
        EXPECT_LE(worst, 32) << c.name;
    }
}

}  // namespace
}  // namespace lexiloop
