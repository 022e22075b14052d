/*
 * Runs the clipboard under two video drivers that reach no desktop and expects SetText to fail and
 * GetText to stay empty.
 */
#include "platform/render/SdlClipboard.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace lexiloop {
namespace {

// A copy that no other program could paste must not count as done.
TEST(SdlClipboard, WithoutARealDisplayACopyReportsFailure) {
    struct Case { const char* driver; bool clearDisplay; };
    const Case cases[] = {{"dummy", false}, {"x11", true}};
    const char* display = std::getenv("DISPLAY");
    // Copied because the pointer from getenv may not outlive the environment changes below.
    const std::string savedDisplay = display ? display : "";
    for (const Case& c : cases) {
        setenv("SDL_VIDEODRIVER", c.driver, 1);
        if (c.clearDisplay) unsetenv("DISPLAY");
        {
            SdlClipboard clipboard;
            EXPECT_FALSE(clipboard.SetText("CODE-123")) << c.driver;
            EXPECT_EQ(clipboard.GetText(), "") << c.driver;
            // A second try must fail too, so one failure does not turn later copies into apparent
            // successes.
            EXPECT_FALSE(clipboard.SetText("again")) << c.driver;
        }
        unsetenv("SDL_VIDEODRIVER");
        if (display) setenv("DISPLAY", savedDisplay.c_str(), 1);
    }
}

}  // namespace
}  // namespace lexiloop
