// Big filled shapes are kept by rows instead of pixels; every way of drawing one must put the
// pixels its picture would put.
#include <gtest/gtest.h>

#include <functional>

#include "platform/render/OffscreenRenderer.h"
#include "platform/render/PixelBuffer.h"
#include "platform/render/ShapeRasterizer.h"

namespace lexiloop {
namespace {

// Smaller than some of the drawings below, so that they run over the edge.
constexpr int W = 420, H = 260;

// One callback serves both renderers, so the two sides cannot drift apart in how they draw.
struct Draw {
    const char* name;
    std::function<void(IRenderer&, TextureHandle)> draw;
};

TEST(ShapeRows, DrawsAsItsPicture) {
    // One of each kind, with a fractional radius and a blur among them, so curved and faded rims
    // are both compared.
    const ShapeParams shapes[] = {{ShapeKind::Circle, 301, 240},
                                  {ShapeKind::RoundedRect, 400, 150, 61.5f},
                                  {ShapeKind::SoftShadow, 200, 140, 20, 0, 12}};
    // The target rectangles do not follow the shapes' own sizes, so even the first entry scales
    // the rounded rect and the shadow. The grown one spans -30.5 to 450.5 across a canvas of 420
    // and also runs past the bottom.
    const Draw draws[] = {
        {"as it is", [](IRenderer& r, TextureHandle t) { r.DrawTexture(t, {10, 5, 301, 240}); }},
        {"shrunk, translucent",
         [](IRenderer& r, TextureHandle t) { r.DrawTexture(t, {20.3f, 7.6f, 233.1f, 190.7f}, DrawOptions::Tinted({1, 1, 1, 0.7f})); }},
        {"grown, tinted, off the edge",
         [](IRenderer& r, TextureHandle t) { r.DrawTexture(t, {-30.5f, 40.2f, 481, 301}, DrawOptions::Tinted({0.2f, 0.6f, 0.9f, 0.45f})); }},
        {"part of it, clipped",
         [](IRenderer& r, TextureHandle t) {
             // The source rectangle picks a part of the texture, while the clip cuts on the
             // canvas, so both cuts apply to one draw.
             DrawOptions o = DrawOptions::Tinted({1, 0.9f, 0.8f, 1});
             o.source = RectF{40, 10, 150, 120};
             r.PushClip({50, 20, 200, 150});
             r.DrawTexture(t, {30, 10, 260, 210}, o);
             r.PopClip();
         }},
        {"turned", [](IRenderer& r, TextureHandle t) {
             DrawOptions o = DrawOptions::Tinted({1, 1, 1, 0.8f});
             o.rotationDegrees = 17;
             r.DrawTexture(t, {60, 30, 250, 180}, o);
         }},
        {"graded", [](IRenderer& r, TextureHandle t) {
             r.DrawTexture(t, {15, 15, 300, 200}, DrawOptions::Graded({GradientKind::Horizontal, {1, 0, 0, 1}, {0, 0, 1, 0.5f}}));
         }},
    };
    for (const ShapeParams& shape : shapes)
        for (const Draw& d : draws) {
            auto byRows = OffscreenRenderer::Create(W, H);
            auto byPixels = OffscreenRenderer::Create(W, H);
            // MakeShape leaves the renderer free to keep the shape as rows; the other side gets
            // the rasterized pixels as an ordinary texture, which serves as the reference.
            const TextureHandle rows = byRows->MakeShape(shape);
            const TextureHandle pixels = byPixels->CreateTexture(ShapeRasterizer::Render(shape));
            // Checked first because a shadow's texture is wider than its box, and a different size
            // would scale differently into the same target.
            ASSERT_EQ(byRows->GetTextureSize(rows).width, byPixels->GetTextureSize(pixels).width);
            // Whole, then through a limit as a redraw by changes draws it.
            for (int pass = 0; pass < 2; ++pass) {
                for (auto [r, t] : {std::pair<OffscreenRenderer*, TextureHandle>{byRows.get(), rows}, {byPixels.get(), pixels}}) {
                    r->BeginFrame({0.3f, 0.5f, 0.2f, 1});
                    // A translucent band across rows 100 to 139 gives the shape two backdrops, so
                    // that a blending mistake hidden on one can show on the other.
                    r->FillRect({0, 100, W, 40}, {0.9f, 0.2f, 0.4f, 0.6f});
                    // Set after the backdrop is painted, so the limit cuts the tested draw alone;
                    // it is lifted again before the frame ends.
                    if (pass == 1) r->LimitTo(PixelBox{37, 12, 290, 201});
                    d.draw(*r, t);
                    r->LimitTo(std::nullopt);
                    r->EndFrame();
                }
                const PixelBuffer got = byRows->ReadPixels(), want = byPixels->ReadPixels();
                // Compared without tolerance: a rounding difference of one step in one channel
                // fails.
                for (int y = 0; y < H; ++y)
                    for (int x = 0; x < W; ++x)
                        ASSERT_EQ(got.At(x, y), want.At(x, y))
                            << static_cast<int>(shape.kind) << ", " << d.name << ", pass " << pass << ", at " << x << "," << y;
            }
        }
}

}  // namespace
}  // namespace lexiloop
