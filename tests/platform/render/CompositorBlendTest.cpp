// Our compositor blends runs of pixels several at a time where the processor allows it; every
// pixel of a run must still come out as straight-alpha "source over" gives it, wherever it falls
// in the run.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/render/OffscreenRenderer.h"
#include "platform/render/PixelBuffer.h"

namespace lexiloop {
namespace {

int Div255(int x) { return (x + 127) / 255; }  // rounded, for the products of two bytes

Rgba8 Over(Rgba8 s, Rgba8 d) {
    const int a = s.a, ia = 255 - a;
    const auto mix = [&](int sc, int dc) { return static_cast<std::uint8_t>(Div255(sc * a + dc * ia)); };
    return {mix(s.r, d.r), mix(s.g, d.g), mix(s.b, d.b), 255};
}

Rgba8 Tinted(Rgba8 t, Rgba8 m) {
    const auto mul = [](int a, int b) { return static_cast<std::uint8_t>(Div255(a * b)); };
    return {mul(t.r, m.r), mul(t.g, m.g), mul(t.b, m.b), mul(t.a, m.a)};
}

struct Strip {
    int width;
    Rgba8 tint;
};

class CompositorBlendTest : public ::testing::TestWithParam<Strip> {};

TEST_P(CompositorBlendTest, EveryPixelOfARunIsSourceOver) {
    const Strip run = GetParam();
    const Rgba8 backdrop{40, 90, 200, 255};
    PixelBuffer picture(run.width, 1);
    for (int x = 0; x < run.width; ++x) {
        const int alpha = x % 6 == 0 ? 0 : x % 6 == 1 ? 255 : (x * 53 + 17) % 256;
        picture.Set(x, 0, {static_cast<std::uint8_t>(x * 29 % 256), static_cast<std::uint8_t>(255 - x * 7 % 256),
                           static_cast<std::uint8_t>(x * 91 % 256), static_cast<std::uint8_t>(alpha)});
    }
    auto r = OffscreenRenderer::Create(64, 8);
    r->BeginFrame(Color::FromBytes(backdrop.r, backdrop.g, backdrop.b));
    const Color tint = Color::FromBytes(run.tint.r, run.tint.g, run.tint.b, run.tint.a);
    r->DrawTexture(r->CreateTexture(picture), {0, 0, static_cast<float>(run.width), 1}, DrawOptions::Tinted(tint));
    r->FillRect({0, 4, static_cast<float>(run.width), 1}, tint);  // its faded edge rows stay off row 0
    const PixelBuffer px = r->ReadPixels();
    for (int x = 0; x < run.width; ++x) {
        EXPECT_EQ(px.At(x, 0), Over(Tinted(picture.At(x, 0), run.tint), backdrop)) << "picture, pixel " << x;
        EXPECT_EQ(px.At(x, 4), Over(run.tint, backdrop)) << "fill, pixel " << x;
    }
    EXPECT_EQ(px.At(run.width, 0), backdrop);
}

INSTANTIATE_TEST_SUITE_P(Runs, CompositorBlendTest,
                         ::testing::Values(Strip{1, {255, 255, 255, 255}}, Strip{5, {255, 255, 255, 255}},
                                           Strip{8, {255, 255, 255, 255}}, Strip{37, {255, 255, 255, 255}},
                                           Strip{3, {200, 150, 100, 180}}, Strip{12, {200, 150, 100, 180}},
                                           Strip{37, {200, 150, 100, 180}}, Strip{61, {10, 250, 128, 77}}));

// A row's long run of one opaque texel (a shape's inside) is blended as one colour: drawn at
// scales that repeat or skip texels, every pixel must still be source over, the run's edges too.
struct RunCase {
    int texels;
    float drawnWidth;
    Rgba8 tint;
};

TEST(CompositorRuns, ARunOfOneTexelBlendsLikeEveryOther) {
    const RunCase cases[] = {{80, 80, {255, 255, 255, 180}}, {100, 173.5f, {255, 255, 255, 31}},
                             {150, 91.25f, {200, 150, 100, 180}}, {70, 70, {255, 255, 255, 255}},
                             {96, 140, {10, 250, 128, 77}}};
    const Rgba8 backdrop{40, 90, 200, 255};
    for (const RunCase& c : cases) {
        PixelBuffer picture(c.texels, 2);
        for (int x = 0; x < c.texels; ++x) {
            // Ragged ends round a run, and a second row whose run is cut in two.
            const bool inRun = x >= 7 && x < c.texels - 5;
            const Rgba8 edge{static_cast<std::uint8_t>(x * 29 % 256), 90, 17, static_cast<std::uint8_t>((x * 53 + 17) % 256)};
            picture.Set(x, 0, inRun ? Rgba8{250, 240, 230, 255} : edge);
            picture.Set(x, 1, inRun && x != c.texels / 2 ? Rgba8{250, 240, 230, 255} : edge);
        }
        auto r = OffscreenRenderer::Create(200, 4);
        r->BeginFrame(Color::FromBytes(backdrop.r, backdrop.g, backdrop.b));
        const Color tint = Color::FromBytes(c.tint.r, c.tint.g, c.tint.b, c.tint.a);
        r->DrawTexture(r->CreateTexture(picture), {3, 0, c.drawnWidth, 2}, DrawOptions::Tinted(tint));
        const PixelBuffer px = r->ReadPixels();
        for (int y = 0; y < 2; ++y)
            for (int x = 3; x < 3 + static_cast<int>(c.drawnWidth); ++x) {
                const float su = static_cast<float>(c.texels) / c.drawnWidth;
                const int texel = std::min(c.texels - 1, static_cast<int>((x + 0.5f - 3.0f) * su));
                ASSERT_EQ(px.At(x, y), Over(Tinted(picture.At(texel, y), c.tint), backdrop))
                    << c.texels << " texels drawn " << c.drawnWidth << " wide, pixel " << x << "," << y;
            }
    }
}

}  // namespace
}  // namespace lexiloop
