#include "platform/render/GameWindow.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/render/SoftwareWindow.h"

namespace lexiloop {
namespace {

TEST(GameWindow, WithoutAGpuTheWindowDrawsWithOurCompositor) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);  // a display-less driver with no accelerated renderer
    auto window = GameWindow::Open("test", 54, 96);
    unsetenv("SDL_VIDEODRIVER");
    ASSERT_NE(window, nullptr);
    EXPECT_NE(dynamic_cast<SoftwareWindow*>(window.get()), nullptr);
    EXPECT_EQ(window->Width(), 54);
}

}  // namespace
}  // namespace lexiloop
