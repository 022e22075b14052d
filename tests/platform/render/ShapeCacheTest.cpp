/*
 * Checks through the renderers how shapes are cached: near-equal radii share a texture, other
 * kinds get their own, and old entries are dropped once the cache is full.
 */
#include "platform/render/ShapeCache.h"

#include <gtest/gtest.h>

#include "platform/render/NullRenderer.h"
#include "platform/render/OffscreenRenderer.h"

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

}  // namespace
}  // namespace lexiloop
