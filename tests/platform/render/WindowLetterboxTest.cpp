/*
 * Runs one letterbox test against both window classes through their common IRenderer interface.
 * The fixture opens a 90 by 160 window; the test resizes it, draws a white frame and checks the
 * game area's size, its offset and its pixels. For the software window it also looks at the
 * surface the frame ended up on.
 */
#include "platform/render/SoftwareWindow.h"
#include "platform/render/WindowRenderer.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <cstring>

namespace lexiloop {
namespace {

enum class Kind { Sdl, Software };

// Red, green and blue of one pixel of the window's surface.
std::array<Uint8, 3> WindowPixel(SDL_Window* window, int x, int y) {
    SDL_Surface* s = SDL_GetWindowSurface(window);
    // Rows are stepped by pitch, since a surface may pad them beyond width times pixel size.
    const auto* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
    Uint32 p = 0;
    // Copies just the pixel's own bytes, as a format may use fewer than four, and avoids an
    // unaligned read.
    std::memcpy(&p, row + x * s->format->BytesPerPixel, s->format->BytesPerPixel);
    std::array<Uint8, 3> rgb{};
    SDL_GetRGB(p, s->format, &rgb[0], &rgb[1], &rgb[2]);
    return rgb;
}

// SDL's dummy video driver opens windows without any display.
class WindowTest : public ::testing::TestWithParam<Kind> {
protected:
    void SetUp() override {
        // Must come before Create, because SDL picks its driver when video starts.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        if (GetParam() == Kind::Sdl) {
            auto r = WindowRenderer::Create("test", 90, 160);
            ASSERT_NE(r, nullptr);
            // Fetched before the move, while the pointer still has the concrete type that offers
            // Window().
            window = r->Window();
            w = std::move(r);
        } else {
            auto r = SoftwareWindow::Create("test", 90, 160);
            ASSERT_NE(r, nullptr);
            window = r->Window();
            w = std::move(r);
        }
    }
    void TearDown() override {
        // Closes the window while the dummy driver is still named in the environment; the raw
        // window pointer is stale from here on.
        w.reset();
        unsetenv("SDL_VIDEODRIVER");
    }

    std::unique_ptr<IRenderer> w;
    SDL_Window* window = nullptr;
};

INSTANTIATE_TEST_SUITE_P(Windows, WindowTest, ::testing::Values(Kind::Sdl, Kind::Software),
                         [](const auto& info) { return info.param == Kind::Sdl ? "Sdl" : "Software"; });

TEST_P(WindowTest, OtherWindowShapesAreLetterboxedAroundTheGameArea) {
    struct Case {
        int windowW, windowH;
        int areaW, areaH;
        PointF topLeftOnScreen;
    };
    // The area keeps 9:16 and is centred: at 300 by 160 the height limits it to 90 by 160, leaving
    // (300 - 90) / 2 = 105 on the left. At 180 by 320 it doubles and needs no bars.
    const Case cases[] = {
        {90, 160, 90, 160, {0, 0}},
        {300, 160, 90, 160, {105, 0}},  // bars left and right
        {90, 400, 90, 160, {0, 120}},   // bars above and below
        {180, 320, 180, 320, {0, 0}},
    };
    for (const Case& c : cases) {
        SDL_SetWindowSize(window, c.windowW, c.windowH);
        w->BeginFrame(Color::White());
        EXPECT_EQ(w->Width(), c.areaW) << c.windowW << "x" << c.windowH;
        EXPECT_EQ(w->Height(), c.areaH) << c.windowW << "x" << c.windowH;
        EXPECT_EQ(w->ScreenToTarget(c.topLeftOnScreen), (PointF{0, 0}));
        // ReadPixels covers the game area without the bars, so its corner is white even where the
        // window's corner is black.
        const PixelBuffer area = w->ReadPixels();
        EXPECT_EQ(area.At(0, 0), (Rgba8{255, 255, 255, 255}));
        w->EndFrame();
        // Limited to this kind because SDL does not allow a window's surface to be used together
        // with its rendering API.
        if (GetParam() == Kind::Software) {  // what reached the window: the area, with black bars
            const int x = static_cast<int>(c.topLeftOnScreen.x), y = static_cast<int>(c.topLeftOnScreen.y);
            EXPECT_EQ(WindowPixel(window, x, y), (std::array<Uint8, 3>{255, 255, 255}));
            if (x > 0 || y > 0) {
                EXPECT_EQ(WindowPixel(window, 0, 0), (std::array<Uint8, 3>{0, 0, 0}));
            }
        }
    }
}

}  // namespace
}  // namespace lexiloop
