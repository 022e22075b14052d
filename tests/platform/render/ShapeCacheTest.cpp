#include "platform/render/ShapeCache.h"

#include <gtest/gtest.h>

#include <cstring>

#include "platform/render/NullRenderer.h"
#include "platform/render/OffscreenRenderer.h"
#include "platform/render/PixelBuffer.h"
#include "platform/render/TextStyle.h"

namespace lexiloop {
namespace {

// Sprites ask for their shape every frame, so every renderer must hand back the cached one.
TEST(ShapeCache, AnimatedRadiiReuseOneTexture) {
    NullRenderer null;
    EXPECT_EQ(null.MakeShape({ShapeKind::SoftShadow, 40, 40, 6, 0, 3.01f}), null.MakeShape({ShapeKind::SoftShadow, 40, 40, 6, 0, 3.02f}));
    auto r = OffscreenRenderer::Create(10, 10);
    // 12.01 and 12.04 must fall together while 12.5 stays apart; the kind counts as well, so a
    // circle with the same numbers is another texture.
    const TextureHandle a = r->MakeShape({ShapeKind::RoundedRect, 40, 40, 12.01f});
    EXPECT_EQ(r->MakeShape({ShapeKind::RoundedRect, 40, 40, 12.04f}), a);
    EXPECT_NE(r->MakeShape({ShapeKind::RoundedRect, 40, 40, 12.5f}), a);
    EXPECT_NE(r->MakeShape({ShapeKind::Circle, 40, 40, 12.01f}), a);
}

TEST(ShapeCache, OnlyTheNewestShapesStayAlive) {
    auto r = OffscreenRenderer::Create(10, 10);
    const TextureHandle first = r->MakeShape({ShapeKind::Circle, 1, 1});
    TextureHandle last;
    // Widths 2 to CAPACITY + 1 add CAPACITY shapes after the first, one too many, which pushes out
    // the oldest.
    for (int i = 2; i <= static_cast<int>(ShapeCache::CAPACITY) + 1; ++i) last = r->MakeShape({ShapeKind::Circle, i, 1});
    EXPECT_EQ(r->GetTextureSize(first), (TextureSize{}));  // released
    EXPECT_EQ(r->GetTextureSize(last), (TextureSize{static_cast<int>(ShapeCache::CAPACITY) + 1, 1}));
    const TextureHandle again = r->MakeShape({ShapeKind::Circle, 1, 1});
    EXPECT_EQ(r->GetTextureSize(again), (TextureSize{1, 1}));  // made anew on demand
}

// A long session shows many passing sizes (each level's tiles, an outline growing into place):
// the renderer keeps what its frames still draw and lets the rest go, whatever the count.
TEST(RendererCaches, WhatNoFrameDrawsAnyMoreIsLetGoAndWhatIsDrawnStays) {
    auto r = OffscreenRenderer::Create(64, 64);
    const ShapeParams kept{ShapeKind::RoundedRect, 30, 30, 6};
    const ShapeParams once{ShapeKind::Circle, 20, 20};
    const ShapeParams bigOnce{ShapeKind::RoundedRect, 400, 200, 20, 3};  // an outline, kept as pixels
    const TextureHandle keptTexture = r->MakeShape(kept);
    const TextureHandle onceTexture = r->MakeShape(once);
    const TextureHandle bigTexture = r->MakeShape(bigOnce);
    ASSERT_EQ(r->GetTextureSize(bigTexture), (TextureSize{400, 200}));
    for (std::uint64_t frame = 0; frame < 2 * OffscreenRenderer::BIG_UNUSED_FRAMES + OffscreenRenderer::SWEEP_FRAMES; ++frame) {
        r->BeginFrame(Color::Black());
        r->DrawTexture(r->MakeShape(kept), {4, 4, 30, 30});
        r->EndFrame();
    }
    EXPECT_EQ(r->GetTextureSize(bigTexture), (TextureSize{})) << "a big passing size goes soon";
    EXPECT_EQ(r->GetTextureSize(onceTexture), (TextureSize{20, 20})) << "a small one is kept a while";
    for (std::uint64_t frame = 0; frame < OffscreenRenderer::UNUSED_FRAMES + OffscreenRenderer::SWEEP_FRAMES; ++frame) {
        r->BeginFrame(Color::Black());
        r->DrawTexture(r->MakeShape(kept), {4, 4, 30, 30});
        r->EndFrame();
    }
    EXPECT_EQ(r->GetTextureSize(onceTexture), (TextureSize{}));
    EXPECT_EQ(r->MakeShape(kept), keptTexture) << "drawn every frame: the same texture all along";
    EXPECT_EQ(r->GetTextureSize(r->MakeShape(once)), (TextureSize{20, 20})) << "made anew when asked again";
}

// Fonts of sizes no frame uses are closed; text at such a size later draws as it did.
TEST(RendererCaches, TextDrawsTheSameAfterItsFontWasClosedAndOpenedAgain) {
    auto r = OffscreenRenderer::Create(200, 60);
    TextStyle style;
    style.pixelSize = 31;
    style.color = Color::White();
    const auto draw = [&](float size) {
        style.pixelSize = size;
        r->BeginFrame(Color::Black());
        r->DrawText("Quiz", {10, 10}, style);
        r->DrawTextHalo("Quiz", {10, 10}, style, 2.0f);
        r->EndFrame();
    };
    draw(31);
    const PixelBuffer first = r->ReadPixels();
    long lit = 0;
    for (int y = 0; y < first.Height(); ++y)
        for (int x = 0; x < first.Width(); ++x) lit += first.At(x, y).r > 128;
    if (lit == 0) GTEST_SKIP() << "no font on this machine";
    for (std::uint64_t frame = 0; frame < OffscreenRenderer::UNUSED_FRAMES + 2 * OffscreenRenderer::SWEEP_FRAMES; ++frame)
        draw(12 + static_cast<float>(frame % 3));
    draw(31);
    const PixelBuffer again = r->ReadPixels();
    ASSERT_EQ(again.Width(), first.Width());
    EXPECT_EQ(std::memcmp(again.Data(), first.Data(), static_cast<std::size_t>(first.Width()) * first.Height() * 4), 0);
}

}  // namespace
}  // namespace lexiloop
