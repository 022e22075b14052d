#include "platform/render/WindowFit.h"

#include <gtest/gtest.h>

#include <optional>

namespace lexiloop {
namespace {

WindowPlacement At(int w, int h, std::optional<int> x, std::optional<int> y) {
    WindowPlacement p = WindowPlacement::Sized(w, h);
    p.x = x;
    p.y = y;
    return p;
}

TEST(WindowFit, KeepsWindowsInsideTheUsableAreaFrameIncluded) {
    // A 1280x1024 display with a 30-pixel panel along its top; a frame with a 24-pixel title bar.
    const WindowFit::Area usable{0, 30, 1280, 994};
    const WindowFit::Frame frame{24, 1, 1, 1};
    struct Case {
        const char* name;
        WindowPlacement wanted;
        int width, height, x, y;
    };
    const Case cases[] = {
        {"fits: left where it is", At(540, 960, 100, 40), 540, 960, 100, 54},
        {"remembered larger and off the display", At(2000, 1500, 2600, 1800), 1278, 959, 1, 64},
        {"portrait taller than the display keeps its shape", At(1080, 1920, std::nullopt, std::nullopt), 545, 969, 367,
         54},
        {"off to the left and above", At(400, 700, -900, -500), 400, 700, 1, 54},
        {"partly off the right edge", At(400, 700, 1100, 200), 400, 700, 879, 200},
        {"no place: centred in the area", At(400, 700, std::nullopt, std::nullopt), 400, 700, 440, 188},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const WindowPlacement fitted = WindowFit::Fit(c.wanted, usable, frame);
        EXPECT_EQ(fitted.width, c.width);
        EXPECT_EQ(fitted.height, c.height);
        EXPECT_EQ(fitted.x, c.x);
        EXPECT_EQ(fitted.y, c.y);
        // The whole frame is on the area.
        EXPECT_GE(*fitted.x - frame.left, usable.x);
        EXPECT_GE(*fitted.y - frame.top, usable.y);
        EXPECT_LE(*fitted.x + fitted.width + frame.right, usable.x + usable.width);
        EXPECT_LE(*fitted.y + fitted.height + frame.bottom, usable.y + usable.height);
    }
}

TEST(WindowFit, FullscreenAndMeaninglessAreasAreLeftAlone) {
    WindowPlacement full = At(3000, 3000, 5, 5);
    full.fullscreen = true;
    const WindowPlacement a = WindowFit::Fit(full, {0, 0, 1280, 1024});
    EXPECT_EQ(a.width, 3000);
    EXPECT_EQ(a.x, 5);
    const WindowPlacement b = WindowFit::Fit(At(3000, 3000, 5, 5), {0, 0, 0, 0});
    EXPECT_EQ(b.width, 3000);
}

}  // namespace
}  // namespace lexiloop
