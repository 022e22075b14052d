/*
 * Tests RetainedFrame, which draws a new frame by redoing the parts that changed since the last,
 * against an OffscreenRenderer that draws everything each time. A scene is a function of the frame
 * number, run on both renderers for eight frames, and their pixels must agree exactly. The later
 * tests look at the boxes Changed() reports after EndFrame, to see that little is redrawn, and at
 * Replaces, which says whether a draw covers a box so fully that nothing beneath it matters.
 */
#include "platform/render/RetainedFrame.h"

#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <functional>
#include <string>

#include "platform/render/PixelBuffer.h"

namespace lexiloop {
namespace {

constexpr int W = 160, H = 120;
const Color RED{1, 0, 0, 1};
const Color GREEN{0, 1, 0, 1};
const Color BLUE{0, 0, 1, 1};

// Textures one renderer made for a scene.
struct Kit {
    // target is drawn into by a scene, and swapped is replaced in the course of one, so scenes
    // take the Kit by reference.
    TextureHandle backdrop, blob, swapped, target;
};

// A picture with every kind of pixel: opaque, translucent, clear.
PixelBuffer Picture(int w, int h, int seed) {
    PixelBuffer px(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Every fifth diagonal is clear, and the rest takes scattered alphas: with seed 1, (4,
            // 0) gives 0 and (1, 0) gives 87.
            const int a = (x + y + seed) % 5 == 0 ? 0 : (x * 37 + y * 11 + seed * 50) % 256;
            px.Set(x, y, {static_cast<std::uint8_t>(x * 9 + seed), static_cast<std::uint8_t>(y * 7),
                          static_cast<std::uint8_t>((x ^ y) * 5), static_cast<std::uint8_t>(a)});
        }
    return px;
}

Kit Make(IRenderer& r) {
    PixelBuffer backdrop(W, H, {30, 60, 90, 255});
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            if ((x / 8 + y / 8) % 2) backdrop.Set(x, y, {200, 180, 40, 255});
    return {r.CreateTexture(backdrop), r.CreateTexture(Picture(24, 18, 1)), r.CreateTexture(Picture(20, 20, 2)),
            r.CreateRenderTarget(16, 16)};
}

using Scene = std::function<void(IRenderer&, Kit&, int frame)>;

struct Case {
    const char* name;
    // Called twice for each frame, once per renderer, so what it draws may depend on nothing but
    // the renderer, the Kit and the frame number.
    Scene draw;
};
// GoogleTest finds this by its name and prints the scene's name instead of the raw bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

void Backdrop(IRenderer& r, Kit& k) { r.DrawTexture(k.backdrop, {0, 0, W, H}); }

const Case CASES[] = {
    {"sprites glide and turn over translucent layers",
     [](IRenderer& r, Kit& k, int f) {
         Backdrop(r, k);
         r.DrawTexture(r.MakeShape({ShapeKind::Circle, 90, 90}), {35, 15, 90, 90},
                       DrawOptions::Tinted({1, 1, 1, 0.6f}));
         r.DrawTexture(k.blob, {10.0f + f * 7.3f, 20.0f + f * 2.1f, 24, 18});
         DrawOptions turned;
         turned.rotationDegrees = f * 13.0f;
         turned.tint = {1, 0.8f, 0.6f, 0.9f};
         r.DrawTexture(k.blob, {80, 60, 36, 27}, turned);
         r.DrawLine({20, 100}, {30.0f + f * 9, 70.0f - f * 4}, 3.5f, {0.2f, 1, 0.3f, 0.7f});
         TextStyle text;
         text.pixelSize = 20;
         text.color = {1, 1, 1, 0.8f};
         r.DrawText(f % 2 ? "WORD" : "WOOD", {5.0f + f, 90}, text);
     }},
    {"a haloed word glides, grows and fades",
     [](IRenderer& r, Kit& k, int f) {
         Backdrop(r, k);
         TextStyle text;
         text.pixelSize = 18.0f + f * 2.5f;
         // Opaque for frames 0 to 3, then 0.6 at frame 4 down to 0.3 at frame 7, so both kinds of
         // drawing follow one another.
         text.color = {0.1f, 0.2f, 0.1f, f < 4 ? 1.0f : 1.0f - f * 0.1f};
         r.DrawTextHalo("ONTO", {8.0f + f * 5.3f, 30}, text, 0.12f * text.pixelSize);
         text.color = Color::White();
         r.DrawText("ONTO", {8.0f + f * 5.3f, 30}, text);
     }},
    {"a big disc swells and fades out over a picture hiding part of the screen",
     [](IRenderer& r, Kit& k, int f) {
         Backdrop(r, k);
         r.FillRect({5, 5, 150, 110}, {0.3f, 0.6f, 0.9f, 0.5f});
         r.DrawTexture(k.backdrop, {30.4f + f, 10.6f, 70.3f, 60.2f});
         // 117 px at frame 0, 162.5 px at frame 7, by when it is larger than the screen.
         const float d = 130.0f * (0.9f + f * 0.05f);
         // Its last frame's alpha rounds to nothing.
         r.DrawTexture(r.MakeShape({ShapeKind::Circle, 130, 130}), RectF::FromCenter({80.0f + f, 60}, d, d),
                       DrawOptions::Tinted({1, 1, 1, f == 7 ? 0.0015f : 0.45f - f * 0.06f}));
         DrawOptions nearly;  // a turn left by summing the parents' turns
         nearly.rotationDegrees = f % 2 ? 2e-6f : -1e-6f;
         r.DrawTexture(k.blob, {12.0f + f * 3, 70, 24, 18}, nearly);
     }},
    {"draws come and go in the middle of the list",
     [](IRenderer& r, Kit& k, int f) {
         Backdrop(r, k);
         for (int i = 0; i < 10; ++i) {
             // Leaving out index f moves the later draws one place in the list, so a draw's
             // position does not tell which draw it was.
             if (i == f % 10) continue;
             // The line goes in before a different rectangle each frame, at index 3, 6, 2 and so
             // on; in frame 0 its index is the one left out, so there is none.
             if (i == (f * 3) % 7) r.DrawLine({0, 0}, {W, i * 12.0f}, 2, {1, 1, 0, 0.5f});
             r.FillRect({i * 14.0f, 30.0f + (i % 3) * 10, 30, 30}, {i / 10.0f, 0.5f, 1 - i / 10.0f, 0.7f});
         }
     }},
    {"overlapping draws trade places",
     [](IRenderer& r, Kit& k, int f) {
         Backdrop(r, k);
         // a stays red and b stays green; the order alone changes. Their overlap, x 60 to 90 and y
         // 50 to 70, is red in even frames and green in odd ones.
         const RectF a{40, 30, 50, 40}, b{60, 50, 50, 40};
         r.FillRect(f % 2 ? a : b, f % 2 ? RED : GREEN);
         r.FillRect(f % 2 ? b : a, f % 2 ? GREEN : RED);
     }},
    {"a clip moves over still draws",
     [](IRenderer& r, Kit& k, int f) {
         Backdrop(r, k);
         r.PushClip({10.0f + f * 11, 10, 40, 60});
         // With the first clip this leaves 40 columns by rows 20 to 50; after one pop the cyan
         // fill shows in rows 60 to 70.
         r.PushClip({0, 20, W, 30});
         r.DrawTexture(k.blob, {0, 0, W, H}, DrawOptions::Graded({GradientKind::Horizontal, RED, BLUE}));
         r.PopClip();
         r.FillRect({0, 60, W, 20}, {0, 1, 1, 0.5f});
         r.PopClip();
     }},
    {"a texture is released and another drawn in its place",
     [](IRenderer& r, Kit& k, int f) {
         Backdrop(r, k);
         r.DrawTexture(k.swapped, {50, 40, 40, 40});
         // Released after being drawn but before the frame ends, so frame 2 must still show the
         // old picture and frame 3 the new one at the same place.
         if (f == 2) {
             r.ReleaseTexture(k.swapped);
             k.swapped = r.CreateTexture(Picture(20, 20, 7 + f));
         }
     }},
    {"the clear colour and a big graded fill change",
     [](IRenderer& r, Kit&, int f) {
         r.Clear(f < 3 ? Color::Black() : BLUE);
         r.DrawTexture({}, {20, 20, 130, 90}, DrawOptions::Graded({GradientKind::Radial, GREEN, {0, 0, f * 0.2f, 1}}));
     }},
    {"a render target is redrawn and shown, the screen read mid-frame",
     [](IRenderer& r, Kit& k, int f) {
         Backdrop(r, k);
         r.FillRect({f * 5.0f, 5, 20, 20}, RED);
         // Odd frames read the unfinished screen; even ones, frame 0 first, redraw the target, so
         // an odd frame shows what the frame before left in it.
         if (f % 2) {
             (void)r.ReadPixels();
         } else {
             r.SetRenderTarget(k.target);
             r.Clear({f * 0.1f, 0.5f, 0.2f, 1});
             r.SetRenderTarget({});
         }
         r.DrawTexture(k.target, {100, 80, 32, 32});
     }},
};

class RetainedFrameTest : public ::testing::TestWithParam<Case> {};

// Frame after frame, drawing by changes must leave exactly the pixels of a whole redraw.
TEST_P(RetainedFrameTest, EachFrameMatchesAWholeRedraw) {
    auto whole = OffscreenRenderer::Create(W, H);
    RetainedFrame retained(OffscreenRenderer::Create(W, H));
    // Each renderer makes its own textures from the same pictures, so the two kits start out alike
    // and share no handle.
    Kit wk = Make(*whole), rk = Make(retained);
    for (int f = 0; f < 8; ++f) {
        for (auto [r, k] : {std::pair<IRenderer*, Kit*>{whole.get(), &wk}, {&retained, &rk}}) {
            r->BeginFrame(f < 3 ? Color::Black() : Color{0.1f, 0.1f, 0.1f, 1});
            GetParam().draw(*r, *k, f);
            r->EndFrame();
        }
        const PixelBuffer want = whole->ReadPixels(), got = retained.ReadPixels();
        ASSERT_EQ(got.Width(), W);
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x)
                ASSERT_EQ(got.At(x, y), want.At(x, y)) << "frame " << f << " at " << x << "," << y;
    }
}

INSTANTIATE_TEST_SUITE_P(Scenes, RetainedFrameTest, ::testing::ValuesIn(CASES), [](const auto& info) {
    std::string name;
    // Test names take letters, digits and underscores, so other characters become underscores;
    // isalnum needs the cast because a negative char is outside its range.
    for (const char* c = info.param.name; *c; ++c) name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
    return name;
});

long Area(const std::vector<PixelBox>& boxes) {
    long a = 0;
    // Boxes are half-open, so x1 - x0 is the width; overlapping boxes would be counted twice.
    for (const PixelBox& b : boxes) a += static_cast<long>(b.x1 - b.x0) * (b.y1 - b.y0);
    return a;
}

bool Covered(const std::vector<PixelBox>& boxes, int x, int y) {
    for (const PixelBox& b : boxes)
        if (b.Overlaps({x, y, x + 1, y + 1})) return true;
    return false;
}

TEST(RetainedFrameChanges, OnlyWhereADrawMovedIsRedrawn) {
    RetainedFrame r(OffscreenRenderer::Create(320, 240));
    const TextureHandle backdrop = r.CreateTexture(PixelBuffer(320, 240, {10, 20, 30, 255}));
    const auto frame = [&](float x) {
        r.BeginFrame(Color::Black());
        r.DrawTexture(backdrop, {0, 0, 320, 240});
        r.FillRect({200, 150, 60, 40}, GREEN);
        r.FillRect({x, 20, 10, 10}, RED);
        r.EndFrame();
    };
    frame(20);
    EXPECT_EQ(Area(r.Changed()), 320L * 240);  // the first frame is drawn whole
    frame(60);
    EXPECT_TRUE(Covered(r.Changed(), 25, 25));  // where it was
    EXPECT_TRUE(Covered(r.Changed(), 65, 25));  // where it is
    EXPECT_FALSE(Covered(r.Changed(), 230, 170));
    // An eighth of the screen is 9600 px, against 200 px for the red square's two places; the
    // slack allows boxes larger than the draws.
    EXPECT_LT(Area(r.Changed()), 320L * 240 / 8);
    frame(60);
    EXPECT_TRUE(r.Changed().empty());
}

// A box is redrawn from the last draw that replaces all its pixels: that must hold for every
// box said to, and fail for a box reaching one pixel past where the picture writes.
TEST(RetainedFrameChanges, APictureReplacesABoxOnlyWhereItWritesEveryPixel) {
    auto r = OffscreenRenderer::Create(100, 100);
    PixelBuffer solid = Picture(30, 30, 3);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 30; ++x) solid.Set(x, y, {solid.At(x, y).r, solid.At(x, y).g, 30, 255});
    const TextureHandle opaque = r->CreateTexture(solid);
    const TextureHandle seeThrough = r->CreateTexture(Picture(30, 30, 3));
    // A pixel is written when its centre lies inside: 10.5 is past 10.4 but 20.5 is short of 20.6,
    // so the columns begin at 10 and the rows at 21.
    const RectF dest{10.4f, 20.6f, 50, 40};  // writes columns 10..59 and rows 21..60
    const auto options = [](float turn, Color tint, GradientKind grade) {
        DrawOptions o = DrawOptions::Tinted(tint);
        o.rotationDegrees = turn;
        o.gradient.kind = grade;
        return o;
    };
    const DrawOptions plain = options(0, Color::White(), GradientKind::None);
    struct Row {
        const char* what;
        TextureHandle texture;
        DrawOptions options;
        PixelBox box;
        bool replaces;
    };
    // Where the options or texels are the reason for a no, the box lies well inside the picture,
    // so its reach cannot be what decides.
    const Row rows[] = {
        {"the written box", opaque, plain, {10, 21, 60, 61}, true},
        {"a turn summing parents leave", opaque, options(2e-6f, Color::White(), GradientKind::None), {10, 21, 60, 61}, true},
        {"a column to the left", opaque, plain, {9, 21, 60, 61}, false},
        {"a row above", opaque, plain, {10, 20, 60, 61}, false},
        {"a column to the right", opaque, plain, {10, 21, 61, 61}, false},
        {"a row below", opaque, plain, {10, 21, 60, 62}, false},
        {"see-through texels", seeThrough, plain, {20, 30, 40, 50}, false},
        {"tinted", opaque, options(0, {1, 1, 1, 0.99f}, GradientKind::None), {20, 30, 40, 50}, false},
        {"turned", opaque, options(5, Color::White(), GradientKind::None), {20, 30, 40, 50}, false},
        {"graded", opaque, options(0, Color::White(), GradientKind::Horizontal), {20, 30, 40, 50}, false},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(r->Replaces(row.texture, dest, row.options, row.box), row.replaces) << row.what;
        if (!row.replaces) continue;
        // What was under it does not show in the box.
        PixelBuffer under[2];
        // The same draw over blue and then over red: if both leave the same pixels in the box,
        // nothing beneath came through.
        for (int i = 0; i < 2; ++i) {
            r->BeginFrame(i ? RED : BLUE);
            r->LimitTo(row.box);
            r->DrawTexture(row.texture, dest, row.options);
            r->LimitTo(std::nullopt);
            under[i] = r->ReadPixels();
        }
        for (int y = row.box.y0; y < row.box.y1; ++y)
            for (int x = row.box.x0; x < row.box.x1; ++x)
                ASSERT_EQ(under[0].At(x, y), under[1].At(x, y)) << row.what << " at " << x << "," << y;
    }
}

// A fading disc changes every pixel it covers, but not its square's corners.
TEST(RetainedFrameChanges, ABigDiscMarksOnlyWhereItShows) {
    RetainedFrame r(OffscreenRenderer::Create(320, 240));
    const TextureHandle backdrop = r.CreateTexture(PixelBuffer(320, 240, {10, 20, 30, 255}));
    const TextureHandle disc = r.MakeShape({ShapeKind::Circle, 220, 220});
    const auto frame = [&](float alpha) {
        r.BeginFrame(Color::Black());
        r.DrawTexture(backdrop, {0, 0, 320, 240});
        r.DrawTexture(disc, {50, 10, 220, 220}, DrawOptions::Tinted(Color::White().WithAlpha(alpha)));
        r.EndFrame();
    };
    frame(0.5f);
    frame(0.4f);
    EXPECT_TRUE(Covered(r.Changed(), 160, 120));
    // 2 px inside the disc's top edge; the centre is (160, 120) and the radius 110.
    EXPECT_TRUE(Covered(r.Changed(), 160, 12));
    // About 148 px from the centre, in the square's corner and outside the disc.
    EXPECT_FALSE(Covered(r.Changed(), 55, 15));
    EXPECT_FALSE(Covered(r.Changed(), 265, 225));
    EXPECT_LT(Area(r.Changed()), 64L * 32 * 32 * 7 / 8);  // of the 8 x 8 tiles of 32 px round the square
}

}  // namespace
}  // namespace lexiloop
