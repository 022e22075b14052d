#include "platform/render/SoftwareWindow.h"
#include "platform/render/WindowRenderer.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <cstring>

#include "platform/render/WindowPlacement.h"

namespace lexiloop {
namespace {

enum class Kind { Sdl, Software };

// Red, green and blue of one pixel of the window's surface.
std::array<Uint8, 3> WindowPixel(SDL_Window* window, int x, int y) {
    SDL_Surface* s = SDL_GetWindowSurface(window);
    const auto* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
    Uint32 p = 0;
    std::memcpy(&p, row + x * s->format->BytesPerPixel, s->format->BytesPerPixel);
    std::array<Uint8, 3> rgb{};
    SDL_GetRGB(p, s->format, &rgb[0], &rgb[1], &rgb[2]);
    return rgb;
}

// SDL's dummy video driver opens windows without any display.
class WindowTest : public ::testing::TestWithParam<Kind> {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        if (GetParam() == Kind::Sdl) {
            auto r = WindowRenderer::Create("test", WindowPlacement::Sized(90, 160));
            ASSERT_NE(r, nullptr);
            window = r->Window();
            w = std::move(r);
        } else {
            auto r = SoftwareWindow::Create("test", WindowPlacement::Sized(90, 160));
            ASSERT_NE(r, nullptr);
            window = r->Window();
            w = std::move(r);
        }
    }
    void TearDown() override {
        w.reset();
        unsetenv("SDL_VIDEODRIVER");
    }

    std::unique_ptr<IRenderer> w;
    SDL_Window* window = nullptr;
};

INSTANTIATE_TEST_SUITE_P(Windows, WindowTest, ::testing::Values(Kind::Sdl, Kind::Software),
                         [](const auto& info) { return info.param == Kind::Sdl ? "Sdl" : "Software"; });

// The canvases keep the layout portrait; the window itself is drawn edge to edge in any shape,
// so the background fills the sides rather than black bars.
TEST_P(WindowTest, TheGameAreaIsTheWholeWindowInAnyShape) {
    struct Case {
        int windowW, windowH;
    };
    const Case cases[] = {{90, 160}, {300, 160}, {90, 400}, {180, 320}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.windowW << "x" << c.windowH);
        SDL_SetWindowSize(window, c.windowW, c.windowH);
        w->BeginFrame(Color::White());
        EXPECT_EQ(w->Width(), c.windowW);
        EXPECT_EQ(w->Height(), c.windowH);
        EXPECT_EQ(w->ScreenToTarget({7, 9}), (PointF{7, 9}));
        const PixelBuffer area = w->ReadPixels();
        EXPECT_EQ(area.At(0, 0), (Rgba8{255, 255, 255, 255}));
        EXPECT_EQ(area.At(c.windowW - 1, c.windowH - 1), (Rgba8{255, 255, 255, 255}));
        w->EndFrame();
        if (GetParam() == Kind::Software) {  // what reached the window, corner to corner
            EXPECT_EQ(WindowPixel(window, 0, 0), (std::array<Uint8, 3>{255, 255, 255}));
            EXPECT_EQ(WindowPixel(window, c.windowW - 1, c.windowH - 1), (std::array<Uint8, 3>{255, 255, 255}));
        }
    }
}

// The frame reaches the window with every channel in its place, where it changed and where it
// was kept from the frame before.
TEST(SoftwareWindowPresent, ChannelsLandInPlace) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    auto w = SoftwareWindow::Create("test", WindowPlacement::Sized(90, 160));
    ASSERT_NE(w, nullptr);
    using Rgb = std::array<Uint8, 3>;
    for (int frame = 0; frame < 2; ++frame) {
        w->BeginFrame(Color::Black());
        w->FillRect({0, 0, 30, 160}, {1, 0, 0, 1});
        w->FillRect({30, 0, 30, 160}, {0, 1, 0, 1});
        w->FillRect({60, 0, 30, 160}, Color::FromBytes(10, 100, 200));
        w->FillRect({0, frame * 80.0f, 90, 20}, Color::FromBytes(250, 128, 3));
        w->EndFrame();
        SCOPED_TRACE(frame);
        EXPECT_EQ(WindowPixel(w->Window(), 10, 50), (Rgb{255, 0, 0}));
        EXPECT_EQ(WindowPixel(w->Window(), 40, 150), (Rgb{0, 255, 0}));
        EXPECT_EQ(WindowPixel(w->Window(), 75, 120), (Rgb{10, 100, 200}));
        EXPECT_EQ(WindowPixel(w->Window(), 75, frame * 80 + 10), (Rgb{250, 128, 3}));
        EXPECT_EQ(WindowPixel(w->Window(), 75, 90 - frame * 80), (Rgb{10, 100, 200}));
    }
    w.reset();
    unsetenv("SDL_VIDEODRIVER");
}

}  // namespace
}  // namespace lexiloop
