// The portrait layout fits every window shape: in a phone-like, two landscape and a 4K portrait
// window a returning player looks into the chapters browser, taps from the home screen into a
// level, shuffles, plays it through the wheel and goes on from the results screen; every tap
// lands on a button that is shown and that nothing covers (the driver refuses any other).
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "support/DrivenGame.h"

namespace lexiloop {
namespace {

using testing::DrivenGame;

class WindowSizes : public ::testing::TestWithParam<std::pair<int, int>> {};

TEST_P(WindowSizes, ALevelIsPlayedThroughTapsThatNothingCovers) {
    // Laid out and hit-tested at the size without drawing each frame, which keeps asan quick.
    DrivenGame g(GetParam(), 0, std::nullopt, false, {}, false);
    g.Ok({{"cmd", "start"}});
    g.SetLevel(3);
    ASSERT_EQ(g.State()["state"], "Intro");
    ASSERT_TRUE(g.Tap("ChaptersButton")) << g.lastError;  // the chapters browser, and back
    g.Advance(1);
    ASSERT_TRUE(g.Tap("ChaptersUI.backButton")) << g.lastError;
    g.Advance(1);
    ASSERT_TRUE(g.Tap("PlayButton")) << g.lastError;
    g.Advance(2);
    ASSERT_EQ(g.State()["state"], "Playing");
    EXPECT_TRUE(g.Tap("ShuffleButton")) << g.lastError;
    g.Advance(1);
    g.Ok({{"cmd", "solve"}});
    g.Advance(8);  // the last flights, the results screen's entrance
    ASSERT_TRUE(g.Tap("playButton")) << g.lastError;  // the results screen's next level
    g.Advance(2);
    const auto state = g.State();
    EXPECT_EQ(state["state"], "Playing");
    EXPECT_EQ(state["level"]["number"], 4);
}

INSTANTIATE_TEST_SUITE_P(Windows, WindowSizes,
                         ::testing::Values(std::pair{540, 960}, std::pair{1280, 720}, std::pair{1920, 1080},
                                           std::pair{2160, 3840}),
                         [](const auto& info) {
                             return std::to_string(info.param.first) + "x" + std::to_string(info.param.second);
                         });

}  // namespace
}  // namespace lexiloop
