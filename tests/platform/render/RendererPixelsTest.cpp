#include "platform/render/OffscreenRenderer.h"
#include "platform/render/SoftwareWindow.h"
#include "platform/render/WindowRenderer.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/render/ImageFile.h"
#include "platform/render/PixelBuffer.h"
#include "support/LogCapture.h"
#include "support/PictureHeaders.h"
#include "support/TempDir.h"

namespace lexiloop {
namespace {

const Color RED{1, 0, 0, 1};
const Color GREEN{0, 1, 0, 1};
const Color BLUE{0, 0, 1, 1};

::testing::AssertionResult Near(Rgba8 got, Color want, int tolerance = 6) {
    // Both colours are brought to bytes, so the tolerance counts steps of 255: the default 6 lets
    // 122 pass for 128.
    const int w[4] = {Color::ToByte(want.r), Color::ToByte(want.g), Color::ToByte(want.b), Color::ToByte(want.a)};
    const int g[4] = {got.r, got.g, got.b, got.a};
    for (int i = 0; i < 4; ++i)
        if (std::abs(w[i] - g[i]) > tolerance)
            return ::testing::AssertionFailure() << "got (" << g[0] << "," << g[1] << "," << g[2] << "," << g[3]
                                                 << ") want (" << w[0] << "," << w[1] << "," << w[2] << "," << w[3]
                                                 << ")";
    return ::testing::AssertionSuccess();
}

enum class Kind { Offscreen, Window, SoftwareWindow };

// Every real renderer must put the same pixels in the same places; the window runs on SDL's
// dummy video driver, so no display is needed.
class RendererPixelsTest : public ::testing::TestWithParam<Kind> {
protected:
    void SetUp() override {
        if (GetParam() == Kind::Offscreen) {
            r = OffscreenRenderer::Create(200, 200);
        } else {
            // The driver must be chosen before the window is made, as SDL reads the variable when
            // its video part starts.
            setenv("SDL_VIDEODRIVER", "dummy", 1);
            if (GetParam() == Kind::Window) r = WindowRenderer::Create("test", WindowPlacement::Sized(200, 200));
            else r = SoftwareWindow::Create("test", WindowPlacement::Sized(200, 200));
        }
        // A fatal failure here keeps the test body from running, so the tests use r without
        // checking it.
        ASSERT_NE(r, nullptr);
        r->BeginFrame(Color::Black());
    }
    void TearDown() override {
        // The window goes while the driver setting it was made under still stands. TearDown also
        // runs after a failed SetUp, when r is null and reset does nothing.
        r.reset();
        unsetenv("SDL_VIDEODRIVER");
    }

    std::unique_ptr<IRenderer> r;
};

INSTANTIATE_TEST_SUITE_P(Renderers, RendererPixelsTest,
                         ::testing::Values(Kind::Offscreen, Kind::Window, Kind::SoftwareWindow), [](const auto& info) {
                             return info.param == Kind::Offscreen ? "Offscreen"
                                    : info.param == Kind::Window  ? "Window"
                                                                  : "SoftwareWindow";
                         });

TEST_P(RendererPixelsTest, FillsBlendsAndTintsWhereAsked) {
    r->FillRect({10, 10, 20, 20}, RED);
    // Half-transparent white over black gives about 128 in each colour channel, while the alpha
    // read back stays full.
    r->FillRect({40, 10, 20, 20}, Color::White().WithAlpha(0.5f));
    r->DrawTexture(r->MakeShape({ShapeKind::Circle, 40, 40}), {10, 50, 40, 40}, DrawOptions::Tinted(GREEN));
    DrawOptions turned = DrawOptions::Tinted(BLUE);
    // The turn is about the rectangle's centre, (105, 40), so the bar comes to cover x 75 to 135
    // and y 35 to 45: (80, 40) is then inside and (105, 15) outside.
    turned.rotationDegrees = 90.0f;
    r->DrawTexture({}, {100, 10, 10, 60}, turned);  // now 60 wide, 10 high

    const PixelBuffer px = r->ReadPixels();
    EXPECT_TRUE(Near(px.At(20, 20), RED));
    EXPECT_TRUE(Near(px.At(5, 5), Color::Black()));
    EXPECT_TRUE(Near(px.At(50, 20), {0.5f, 0.5f, 0.5f, 1}, 8));
    EXPECT_TRUE(Near(px.At(30, 70), GREEN));
    EXPECT_TRUE(Near(px.At(12, 52), Color::Black()));  // outside the circle, inside its box
    EXPECT_TRUE(Near(px.At(80, 40), BLUE));
    EXPECT_TRUE(Near(px.At(105, 15), Color::Black()));  // where the bar was before turning
}

TEST_P(RendererPixelsTest, GradientsRunAcrossTheDestination) {
    r->DrawTexture({}, {0, 0, 100, 20}, DrawOptions::Graded({GradientKind::Horizontal, RED, BLUE}));
    // The radius is half the side, 50 px: (175, 150) lies 25 px from the centre and so half-way
    // between the colours, and (101, 101), near a corner, is beyond the radius and plain blue.
    r->DrawTexture({}, {100, 100, 100, 100}, DrawOptions::Graded({GradientKind::Radial, GREEN, BLUE}));
    const PixelBuffer px = r->ReadPixels();
    EXPECT_TRUE(Near(px.At(1, 10), RED, 10));
    EXPECT_TRUE(Near(px.At(98, 10), BLUE, 10));
    EXPECT_TRUE(Near(px.At(50, 10), {0.5f, 0, 0.5f, 1}, 10));
    EXPECT_TRUE(Near(px.At(150, 150), GREEN, 10));
    EXPECT_TRUE(Near(px.At(101, 101), BLUE, 10));
    EXPECT_TRUE(Near(px.At(175, 150), {0, 0.5f, 0.5f, 1}, 16));  // half-way out
}

TEST_P(RendererPixelsTest, LinesCoverThePathBetweenTheirEnds) {
    // The line's half width is 3. (100, 110) is about 7 px from its axis, since 10 / sqrt(2) =
    // 7.07, and must stay black.
    r->DrawLine({20, 20}, {180, 180}, 6, RED);
    const PixelBuffer px = r->ReadPixels();
    EXPECT_TRUE(Near(px.At(100, 100), RED));
    EXPECT_TRUE(Near(px.At(40, 40), RED));
    EXPECT_TRUE(Near(px.At(100, 110), Color::Black()));
    EXPECT_TRUE(Near(px.At(10, 10), Color::Black()));  // not past its end
}

TEST_P(RendererPixelsTest, ClipsNestAndPop) {
    r->PushClip({0, 0, 100, 200});
    // Clips intersect: x 0 to 100 and x 50 to 150 leave 50 to 100. Popping brings back the outer
    // clip, x 0 to 100, for the green fill, and the second pop lifts clipping for the blue one.
    r->PushClip({50, 0, 100, 200});
    r->FillRect({0, 0, 200, 100}, RED);
    r->PopClip();
    r->FillRect({0, 100, 200, 50}, GREEN);
    r->PopClip();
    r->FillRect({0, 150, 200, 50}, BLUE);
    const PixelBuffer px = r->ReadPixels();
    EXPECT_TRUE(Near(px.At(25, 50), Color::Black()));
    EXPECT_TRUE(Near(px.At(75, 50), RED));
    EXPECT_TRUE(Near(px.At(125, 50), Color::Black()));
    EXPECT_TRUE(Near(px.At(25, 125), GREEN));
    EXPECT_TRUE(Near(px.At(125, 125), Color::Black()));
    EXPECT_TRUE(Near(px.At(175, 175), BLUE));
}

TEST_P(RendererPixelsTest, RenderTargetsAreReadBackAndDrawnLikeTextures) {
    TextureHandle target = r->CreateRenderTarget(32, 16);
    ASSERT_TRUE(target);
    r->SetRenderTarget(target);
    // The size reported is that of the current target, and ReadPixels reads that target too, so
    // the shot is 32 by 16.
    EXPECT_EQ(r->Width(), 32);
    r->Clear(BLUE);
    r->FillRect({0, 0, 16, 16}, RED);
    const PixelBuffer shot = r->ReadPixels();
    ASSERT_EQ(shot.Width(), 32);
    ASSERT_EQ(shot.Height(), 16);
    EXPECT_TRUE(Near(shot.At(4, 8), RED));
    EXPECT_TRUE(Near(shot.At(28, 8), BLUE));

    r->SetRenderTarget({});
    EXPECT_EQ(r->Width(), 200);
    // Drawn at twice its size: x = 110 shows the target's column 5, red, and x = 150 its column
    // 25, blue.
    r->DrawTexture(target, {100, 100, 64, 32});
    DrawOptions rightHalf;
    rightHalf.source = RectF{16, 0, 16, 16};
    r->DrawTexture(r->CreateTexture(shot), {0, 100, 64, 32}, rightHalf);
    const PixelBuffer px = r->ReadPixels();
    EXPECT_TRUE(Near(px.At(110, 116), RED));
    EXPECT_TRUE(Near(px.At(150, 116), BLUE));
    EXPECT_TRUE(Near(px.At(5, 116), BLUE));  // only the source's blue half, stretched
    EXPECT_TRUE(Near(px.At(60, 116), BLUE));
}

TEST_P(RendererPixelsTest, TextInkSitsInTheAlignedLineBox) {
    ITextMetrics& m = r->TextMetrics();
    TextStyle base;
    base.font = FontStyle::Bold;
    base.pixelSize = 40;
    const float width = m.TextWidth(base.font, base.pixelSize, "MOM");
    ASSERT_NE(width, FixedTextMetrics::ADVANCE * 40 * 3) << "no font loaded";
    const float lineHeight = m.LineHeight(base.font, base.pixelSize);
    ASSERT_EQ(m.Advances(base.font, base.pixelSize, "\xC3\x96L").size(), 2u);

    struct Case {
        TextAlign align;
        float anchorX;
        float expectLeft;
    };
    const Case cases[] = {{TextAlign::Left, 10, 10}, {TextAlign::Center, 100, 100 - width / 2},
                          {TextAlign::Right, 190, 190 - width}};
    for (const Case& c : cases) {
        r->BeginFrame(Color::Black());
        TextStyle style = base;
        style.align = c.align;
        r->DrawText("MOM", {c.anchorX, 50}, style);
        const PixelBuffer px = r->ReadPixels();
        int minX = 1000, maxX = -1, minY = 1000, maxY = -1;
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 200; ++x)
                if (px.At(x, y).r > 128) {
                    minX = std::min(minX, x);
                    maxX = std::max(maxX, x);
                    minY = std::min(minY, y);
                    maxY = std::max(maxY, y);
                }
        ASSERT_GE(maxX, 0) << "no ink";
        EXPECT_NEAR(minX, c.expectLeft, 5);
        EXPECT_NEAR(maxX, c.expectLeft + width, 6);
        EXPECT_GE(minY, 50);
        EXPECT_LE(maxY, 50 + lineHeight);
    }
}

TEST_P(RendererPixelsTest, CharactersTheMainFaceLacksComeFromTheFallbackFace) {
    const char* check = "\xE2\x9C\x93";  // a tick, which the rounded face does not have
    const std::vector<float> advances = r->TextMetrics().Advances(FontStyle::Bold, 40, check);
    ASSERT_EQ(advances.size(), 1u);
    ASSERT_NE(advances[0], FixedTextMetrics::ADVANCE * 40) << "no font loaded";
    // Not the placeholder box that a character found in no face gets.
    EXPECT_NE(advances[0], r->TextMetrics().Advances(FontStyle::Bold, 40, "\xF4\x8F\xBF\xBD")[0]);
    TextStyle style;
    style.font = FontStyle::Bold;
    style.pixelSize = 40;
    r->DrawText(check, {50, 50}, style);
    const PixelBuffer px = r->ReadPixels();
    int ink = 0;
    for (int y = 50; y < 100; ++y)
        for (int x = 40; x < 110; ++x) ink += px.At(x, y).r > 128;
    EXPECT_GT(ink, 40);
}

TEST_P(RendererPixelsTest, PngSurvivesARoundTripAndBadPathsFailCleanly) {
    r->FillRect({0, 0, 100, 200}, RED.WithAlpha(1));
    const PixelBuffer shot = r->ReadPixels();
    const testing::TempDir tmp;
    const auto& dir = tmp.path();
    const std::string path = (dir / "shot.png").string();
    ASSERT_TRUE(shot.SavePng(path));
    const PixelBuffer back = PixelBuffer::LoadImage(path);
    ASSERT_EQ(back.Width(), 200);
    EXPECT_EQ(back.At(50, 50), shot.At(50, 50));
    EXPECT_EQ(back.At(150, 50), shot.At(150, 50));
    EXPECT_EQ(r->GetTextureSize(r->LoadImage(path)), (TextureSize{200, 200}));

    r->FillRect({0, 0, 200, 200}, BLUE);
    ASSERT_TRUE(r->ReadPixels().SavePng(path));  // replaces the earlier picture, leaves nothing beside it
    EXPECT_EQ(PixelBuffer::LoadImage(path).At(150, 50), (Rgba8{0, 0, 255, 255}));
    EXPECT_FALSE(std::filesystem::exists(path + ".part"));
    std::filesystem::create_directories(dir / "taken.png" / "inside");  // a folder in the way
    // The target is a non-empty folder, so the save must fail, and must take its half-made .part
    // file away as well.
    EXPECT_FALSE(shot.SavePng((dir / "taken.png").string()));
    EXPECT_FALSE(std::filesystem::exists(dir / "taken.png.part"));
    EXPECT_FALSE(shot.SavePng((dir / "missing-folder" / "x.png").string()));
    // The unnamed stream is destroyed at the end of the statement, so the text is flushed and
    // closed before the file is loaded.
    std::ofstream(dir / "not.png") << "not an image";
    EXPECT_FALSE(r->LoadImage((dir / "not.png").string()));
    EXPECT_TRUE(PixelBuffer::LoadImage((dir / "not.png").string()).Empty());
}

// The size is read from the header and a picture larger than the game could ever draw is refused
// before anything is decoded; a valid file just past the limit shows the limit is the size.
TEST_P(RendererPixelsTest, PicturesLargerThanAnyDrawnOneAreRefusedFromTheirHeader) {
    const testing::TempDir dir;
    testing::WritePngHeader(dir / "huge.png", 16000, 16000);
    testing::WriteJpegHeader(dir / "huge.jpg", 16000, 16000);
    testing::WritePngHeader(dir / "wide.png", 6000, 6000);  // each side allowed, the area not
    // A whole, valid picture one pixel too long. Its size stands as 8193x1 in the table below,
    // which has to follow if MAX_SIDE changes.
    ASSERT_TRUE(PixelBuffer(ImageFile::MAX_SIDE + 1, 1).SavePng((dir / "long.png").string()));
    ASSERT_TRUE(PixelBuffer(ImageFile::MAX_SIDE, 1).SavePng((dir / "edge.png").string()));
    const struct {
        const char* name;
        const char* size;
    } refused[] = {{"huge.png", "16000x16000"}, {"huge.jpg", "16000x16000"}, {"wide.png", "6000x6000"}, {"long.png", "8193x1"}};
    for (const auto& c : refused) {
        SCOPED_TRACE(c.name);
        const std::string path = (dir / c.name).string();
        testing::LogCapture log;
        EXPECT_FALSE(r->LoadImage(path));
        EXPECT_TRUE(log.Has(LogKind::Error, path + ": " + c.size + " pixels, more than a picture may have")) << path;
        std::string error;
        EXPECT_TRUE(PixelBuffer::LoadImage(path, &error).Empty());
        // rfind from position 0 can match only at the start, so this asks whether the message
        // begins with the path and size.
        EXPECT_EQ(error.rfind(path + ": " + c.size + " pixels", 0), 0u) << error;
    }
    EXPECT_EQ(r->GetTextureSize(r->LoadImage((dir / "edge.png").string())), (TextureSize{ImageFile::MAX_SIDE, 1}));
}

TEST_P(RendererPixelsTest, SvgIsRasterisedAtTheAskedSizeAndCachedPerSize) {
    const testing::TempDir tmp;
    const auto& dir = tmp.path();
    // Green fills the upper half of the view box: drawn 80 px high it covers rows 0 to 39, and row
    // 60 stays black.
    std::ofstream(dir / "tile.svg") << R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 10 10">)"
                                       R"(<rect width="10" height="5" fill="#00ff00"/></svg>)";
    std::ofstream(dir / "broken.svg") << "<svg";
    const std::string path = (dir / "tile.svg").string();
    TextureHandle small = r->LoadSvg(path, 20, 20);
    ASSERT_TRUE(small);
    // Path and size together decide what is reused: a repeat gives the same handle, another size a
    // new picture.
    EXPECT_EQ(r->LoadSvg(path, 20, 20), small);
    TextureHandle big = r->LoadSvg(path, 80, 80);
    EXPECT_NE(big, small);
    EXPECT_EQ(r->GetTextureSize(big), (TextureSize{80, 80}));
    EXPECT_FALSE(r->LoadSvg((dir / "broken.svg").string(), 20, 20));
    EXPECT_FALSE(r->LoadSvg((dir / "absent.svg").string(), 20, 20));

    r->DrawTexture(big, {0, 0, 80, 80});
    const PixelBuffer px = r->ReadPixels();
    EXPECT_TRUE(Near(px.At(40, 20), GREEN));
    EXPECT_TRUE(Near(px.At(40, 60), Color::Black()));
}

// What the software window drew must reach the window's own surface in its channel order,
// whole on the first frame and in the changed areas after.
TEST(SoftwareWindowSurface, ShowsWhatWasDrawnInTheSurfacesOwnColours) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    auto w = SoftwareWindow::Create("test", WindowPlacement::Sized(120, 90));
    ASSERT_NE(w, nullptr);
    const auto shown = [&](int x, int y) {
        SDL_Surface* s = SDL_GetWindowSurface(w->Window());
        Uint32 pixel = 0;
        // The pitch may be more than width * 4, so rows are found through it; memcpy reads the
        // pixel without alignment worries, and SDL_GetRGB undoes the surface's own channel order.
        // The x * 4 holds for 4-byte pixels.
        std::memcpy(&pixel, static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch + x * 4, 4);
        Uint8 r = 0, g = 0, b = 0;
        SDL_GetRGB(pixel, s->format, &r, &g, &b);
        return Rgba8{r, g, b, 255};
    };
    const auto frame = [&](float x) {
        w->BeginFrame(Color::Black());
        w->FillRect({x, 10, 30, 20}, RED);
        w->FillRect({10, 50, 97, 20}, BLUE);  // wide enough for the vector path and its tail
        w->EndFrame();
    };
    frame(10);
    EXPECT_TRUE(Near(shown(20, 20), RED));
    EXPECT_TRUE(Near(shown(100, 60), BLUE));
    EXPECT_TRUE(Near(shown(80, 20), Color::Black()));
    // The red box moves from x 10 to x 70: its old place must go back to black on the surface, and
    // the blue bar, which did not change, must still be there.
    frame(70);
    EXPECT_TRUE(Near(shown(80, 20), RED));
    EXPECT_TRUE(Near(shown(20, 20), Color::Black()));
    EXPECT_TRUE(Near(shown(100, 60), BLUE));
    w.reset();
    unsetenv("SDL_VIDEODRIVER");
}

}  // namespace
}  // namespace lexiloop
