#include "platform/render/ShapeRasterizer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/render/Color.h"

namespace lexiloop {
namespace {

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

// Filled ellipses work out only their rim pixels; every pixel must still be the rim's coverage.
TEST(ShapeRasterizer, FilledEllipsesKeepTheirCoverageEverywhere) {
    const std::pair<int, int> sizes[] = {{1, 1}, {2, 3}, {7, 7}, {30, 30}, {31, 30}, {200, 60}, {45, 301}, {939, 939}};
    for (auto [w, h] : sizes) {
        const PixelBuffer px = ShapeRasterizer::Render({ShapeKind::Circle, w, h});
        const float hx = w * 0.5f, hy = h * 0.5f;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const float k = std::hypot((x + 0.5f - hx) / hx, (y + 0.5f - hy) / hy);
                const float cover = std::clamp(0.5f - (k - 1.0f) * std::min(hx, hy), 0.0f, 1.0f);
                ASSERT_EQ(px.At(x, y), (Rgba8{255, 255, 255, Color::ToByte(cover)})) << w << "x" << h << " at " << x << "," << y;
            }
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
    EXPECT_GT(px.At(8, 18).a, 64);  // the box edge is half covered, not hard
    EXPECT_LT(px.At(8, 18).a, 192);
}

}  // namespace
}  // namespace lexiloop
