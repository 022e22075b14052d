/*
 * Resizes a WindowRenderer's window and checks that the game area keeps its 9:16 shape, sits
 * centred, and maps its top left corner on screen to (0, 0).
 */
#include "platform/render/WindowRenderer.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

namespace lexiloop {
namespace {

// SDL's dummy video driver opens windows without any display.
class WindowRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Set before Create, since SDL chooses the driver when video starts.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        w = WindowRenderer::Create("test", 90, 160);
        ASSERT_NE(w, nullptr);
    }
    void TearDown() override { unsetenv("SDL_VIDEODRIVER"); }

    std::unique_ptr<WindowRenderer> w;
};

TEST_F(WindowRendererTest, OtherWindowShapesAreLetterboxedAroundTheGameArea) {
    struct Case {
        int windowW, windowH;
        int areaW, areaH;
        PointF topLeftOnScreen;
    };
    // The offsets are half the spare room: (300 - 90) / 2 = 105 across and (400 - 160) / 2 = 120
    // down.
    const Case cases[] = {
        {90, 160, 90, 160, {0, 0}},
        {300, 160, 90, 160, {105, 0}},  // bars left and right
        {90, 400, 90, 160, {0, 120}},   // bars above and below
        {180, 320, 180, 320, {0, 0}},
    };
    for (const Case& c : cases) {
        SDL_SetWindowSize(w->Window(), c.windowW, c.windowH);
        w->BeginFrame(Color::White());
        EXPECT_EQ(w->Width(), c.areaW) << c.windowW << "x" << c.windowH;
        EXPECT_EQ(w->Height(), c.areaH) << c.windowW << "x" << c.windowH;
        EXPECT_EQ(w->ScreenToTarget(c.topLeftOnScreen), (PointF{0, 0}));
        // Read before EndFrame, and in the area's own coordinates, so pixel (0, 0) lies inside any
        // bars.
        const PixelBuffer area = w->ReadPixels();
        EXPECT_EQ(area.At(0, 0), (Rgba8{255, 255, 255, 255}));
        w->EndFrame();
    }
}

}  // namespace
}  // namespace lexiloop
