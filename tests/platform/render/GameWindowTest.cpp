/*
 * Opens windows on SDL's dummy driver and tells from the concrete class which drawing path
 * GameWindow::Open chose, by itself or as forced by a RendererChoice; the setting's words are
 * parsed separately.
 */
#include "platform/render/GameWindow.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/render/SoftwareWindow.h"
#include "platform/render/WindowRenderer.h"

namespace lexiloop {
namespace {

TEST(GameWindow, WithoutAGpuTheWindowDrawsWithOurCompositor) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);  // a display-less driver with no accelerated renderer
    auto window = GameWindow::Open("test", WindowPlacement::Sized(54, 96));
    // Unset before the assertions, since a failed ASSERT returns at once and would leave the
    // variable set for later tests.
    unsetenv("SDL_VIDEODRIVER");
    ASSERT_NE(window, nullptr);
    EXPECT_NE(dynamic_cast<SoftwareWindow*>(window.get()), nullptr);
    EXPECT_EQ(window->Width(), 54);
}

TEST(GameWindow, TheRendererSettingForcesEitherWay) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    auto software = GameWindow::Open("test", WindowPlacement::Sized(54, 96), RendererChoice::Software);
    EXPECT_NE(dynamic_cast<SoftwareWindow*>(software.get()), nullptr);
    // The first window is closed before the second opens.
    software.reset();
    // SDL's own renderer, even where it is no GPU.
    auto sdl = GameWindow::Open("test", WindowPlacement::Sized(54, 96), RendererChoice::Gpu);
    EXPECT_NE(dynamic_cast<WindowRenderer*>(sdl.get()), nullptr);
    sdl.reset();
    unsetenv("SDL_VIDEODRIVER");
    EXPECT_EQ(GameWindow::ParseChoice("auto"), RendererChoice::Auto);
    EXPECT_EQ(GameWindow::ParseChoice("software"), RendererChoice::Software);
    EXPECT_EQ(GameWindow::ParseChoice("gpu"), RendererChoice::Gpu);
    // An unknown word gives no choice rather than Auto.
    EXPECT_EQ(GameWindow::ParseChoice("opengl"), std::nullopt);
}

}  // namespace
}  // namespace lexiloop
