/*
 * Checks rendered shapes in three ways: a few probed pixels per shape, an exact comparison of
 * whole pictures, and the fall of a shadow's alpha along one row. The exact comparison rests on
 * BoxDistance and CoverageAt, which work out a pixel's alpha from its signed distance to the
 * outline.
 */
#include "platform/render/ShapeRasterizer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/render/Color.h"

namespace lexiloop {
namespace {

// The alpha limits are 250 and 5 rather than 255 and 0, which leaves room for slight rounding at a
// probed pixel.
struct Probe {
    int x, y;
    bool opaque;
};

struct Case {
    const char* name;
    ShapeParams shape;
    int width, height;
    std::vector<Probe> probes;
};

TEST(ShapeRasterizer, CoverageFollowsTheShape) {
    // A shadow's picture is larger than its box: 20 wide with a blur of 8 gives 20 + 2 * 8 = 36.
    // The ring's pixel at x = 1 has its centre 1.5 inside the rim, within the band of 3.
    const Case cases[] = {
        {"rounded tile", {ShapeKind::RoundedRect, 40, 20, 8}, 40, 20, {{20, 10, true}, {0, 0, false}, {39, 19, false}, {3, 10, true}}},
        {"sharp rect", {ShapeKind::RoundedRect, 10, 10, 0}, 10, 10, {{0, 0, true}, {9, 9, true}}},
        {"circle", {ShapeKind::Circle, 30, 30}, 30, 30, {{15, 15, true}, {2, 2, false}, {1, 15, true}}},
        {"ring", {ShapeKind::Circle, 30, 30, 0, 3}, 30, 30, {{15, 15, false}, {1, 15, true}}},
        {"outline", {ShapeKind::RoundedRect, 30, 30, 4, 2}, 30, 30, {{15, 15, false}, {0, 15, true}}},
        {"soft shadow", {ShapeKind::SoftShadow, 20, 20, 4, 0, 8}, 36, 36, {{18, 18, true}, {0, 18, false}, {18, 35, false}}},
    };
    for (const Case& c : cases) {
        const PixelBuffer px = ShapeRasterizer::Render(c.shape);
        ASSERT_EQ(px.Width(), c.width) << c.name;
        ASSERT_EQ(px.Height(), c.height) << c.name;
        for (const Probe& p : c.probes) {
            const int a = px.At(p.x, p.y).a;
            if (p.opaque) EXPECT_GE(a, 250) << c.name << " at " << p.x << "," << p.y;
            else EXPECT_LE(a, 5) << c.name << " at " << p.x << "," << p.y;
        }
    }
    EXPECT_TRUE(ShapeRasterizer::Render({ShapeKind::Circle, 0, 10}).Empty());
}

// Filled shapes work out only their rim pixels; every pixel must still have the coverage the
// shape's distance gives it, worked out here pixel by pixel.
float BoxDistance(float px, float py, float hx, float hy, float r) {
    // A radius beyond the smaller half is cut down, so 30 on a 9 by 9 box becomes 4.5.
    r = std::clamp(r, 0.0f, std::min(hx, hy));
    const float qx = std::abs(px) - hx + r, qy = std::abs(py) - hy + r;
    // Negative inside, positive outside. With hx = hy = 10 and r = 4, the point (13, 0) gives qx =
    // 7 and qy = -6, so 7 + 0 - 4 = 3.
    return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - r;
}

std::uint8_t CoverageAt(const ShapeParams& s, int x, int y, int w, int h) {
    // Measured from the pixel's centre to the picture's centre, which is also the shape's centre
    // when padding surrounds it.
    const float px = x + 0.5f - w * 0.5f, py = y + 0.5f - h * 0.5f;
    const float hx = s.width * 0.5f, hy = s.height * 0.5f;
    if (s.kind == ShapeKind::SoftShadow) {
        // Taken back from the picture's size, so it is a whole number even for a blur of 9.75.
        const int pad = (w - s.width) / 2;
        // The fade is centred on the box edge: with a pad of 8 it starts 4 inside, is at half on
        // the edge and ends 4 outside.
        const float t = std::clamp((BoxDistance(px, py, hx, hy, s.radius) * 2.0f + pad) / (2.0f * pad), 0.0f, 1.0f);
        return Color::ToByte(1.0f - t * t * (3.0f - 2.0f * t));
    }
    // Exact for a true circle; for an ellipse it is the normalised distance scaled by the smaller
    // half axis.
    const float d = s.kind == ShapeKind::Circle ? (std::hypot(px / hx, py / hy) - 1.0f) * std::min(hx, hy)
                                                : BoxDistance(px, py, hx, hy, s.radius);
    return Color::ToByte(std::clamp(0.5f - d, 0.0f, 1.0f));
}

TEST(ShapeRasterizer, FilledShapesKeepTheirCoverageEverywhere) {
    // None of these sets a stroke, which CoverageAt does not take into account. The odd ones probe
    // limits: single pixels, a radius of exactly half the height (98.5 of 197), none, and one
    // larger than the box.
    const ShapeParams shapes[] = {
        {ShapeKind::Circle, 1, 1},          {ShapeKind::Circle, 2, 3},         {ShapeKind::Circle, 7, 7},
        {ShapeKind::Circle, 31, 30},        {ShapeKind::Circle, 200, 60},      {ShapeKind::Circle, 45, 301},
        {ShapeKind::Circle, 939, 939},      {ShapeKind::RoundedRect, 861, 197, 98.5f},
        {ShapeKind::RoundedRect, 33, 17, 4}, {ShapeKind::RoundedRect, 12, 40, 0},
        {ShapeKind::RoundedRect, 9, 9, 30}, {ShapeKind::SoftShadow, 120, 50, 12, 0, 9.75f},
        {ShapeKind::SoftShadow, 21, 20, 0, 0, 3},
    };
    for (const ShapeParams& s : shapes) {
        const PixelBuffer px = ShapeRasterizer::Render(s);
        for (int y = 0; y < px.Height(); ++y)
            for (int x = 0; x < px.Width(); ++x)
                ASSERT_EQ(px.At(x, y), (Rgba8{255, 255, 255, CoverageAt(s, x, y, px.Width(), px.Height())}))
                    << static_cast<int>(s.kind) << " " << s.width << "x" << s.height << " at " << x << "," << y;
    }
}

TEST(ShapeRasterizer, SoftShadowFadesSteadilyOutwards) {
    const PixelBuffer px = ShapeRasterizer::Render({ShapeKind::SoftShadow, 20, 20, 0, 0, 8});
    int previous = 256;
    for (int x = 18; x >= 0; --x) {
        const int a = px.At(x, 18).a;
        EXPECT_LE(a, previous) << x;
        previous = a;
    }
    // Column 8 is the first inside the box, its centre half a pixel in. By CoverageAt's formula t
    // is 7/16 and the alpha about 151.
    EXPECT_GT(px.At(8, 18).a, 64);  // the box edge is half covered, not hard
    EXPECT_LT(px.At(8, 18).a, 192);
}

}  // namespace
}  // namespace lexiloop
