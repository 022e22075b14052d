// The window resized as a player drags it, on the home screen, between the home screen and a
// level, mid-level and on the results screen: after each resize the screen is laid out as in a
// game started at that size, and every tap lands on a button that is shown, inside the window and
// that nothing covers (the driver refuses any other). A refused size changes nothing.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "app/Game.h"
#include "app/TapTargets.h"
#include "platform/engine/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "support/DrivenGame.h"

namespace lexiloop {
namespace {

using testing::DrivenGame;
using Size = std::pair<int, int>;

// Where a tap on the button would land, in window pixels; the driver aims there too.
Vector2 OnScreen(DrivenGame& g, const std::string& name) {
    const auto target = TapTargets::Find(g.driver->session().game(), name);
    if (!target || !target->button) return {-1, -1};
    const Node& node = target->button->node();
    const auto r = node.rectTransform()->rect();
    const Vector2 world = node.LocalToWorld().Apply({r.x + r.width / 2, r.y + r.height / 2});
    const Canvas* canvas = node.GetComponentInParent<Canvas>();
    const Camera& camera = canvas ? canvas->viewCamera() : g.driver->session().game().engine->mainCamera();
    return camera.WorldToScreenPoint({world.x, world.y, 0});
}

void ExpectNear(Vector2 a, Vector2 b, const std::string& what) {
    EXPECT_NEAR(a.x, b.x, 1.0f) << what;
    EXPECT_NEAR(a.y, b.y, 1.0f) << what;
}

// Laid out and hit-tested at the size without drawing each frame, which keeps asan quick.
DrivenGame At(Size size) { return DrivenGame(size, 0, std::nullopt, false, {}, false); }

void Resize(DrivenGame& g, Size size) {
    const auto answer = g.Ok({{"cmd", "resize"}, {"width", size.first}, {"height", size.second}});
    EXPECT_EQ(answer["width"], size.first);
    EXPECT_EQ(answer["height"], size.second);
}

TEST(WindowResize, TheLayoutFollowsTheWindowAndEveryTapStillLands) {
    const std::vector<std::string> home{"PlayButton", "SettingsButton", "ChaptersButton"};
    const std::vector<std::string> level{"BackButton", "ShuffleButton", "HintButton"};
    // What a game started at each size shows, to hold the resized one to.
    std::map<Size, std::map<std::string, Vector2>> fresh;
    for (Size size : {Size{1920, 1080}, Size{2160, 3840}, Size{1280, 720}}) {
        DrivenGame g = At(size);
        g.Ok({{"cmd", "start"}});
        g.SetLevel(3);
        for (const auto& name : home) fresh[size][name] = OnScreen(g, name);
        ASSERT_TRUE(g.Tap("PlayButton")) << g.lastError;
        g.Advance(2);
        for (const auto& name : level) fresh[size][name] = OnScreen(g, name);
    }
    const auto expectLaidOutAs = [&](DrivenGame& g, Size size, const std::vector<std::string>& names) {
        for (const auto& name : names) ExpectNear(OnScreen(g, name), fresh[size][name], name);
    };

    DrivenGame g = At({540, 960});
    g.Ok({{"cmd", "start"}});
    g.SetLevel(3);
    ASSERT_EQ(g.State()["state"], "Intro");
    Resize(g, {1920, 1080});  // on the home screen
    expectLaidOutAs(g, {1920, 1080}, home);
    ASSERT_TRUE(g.Tap("ChaptersButton")) << g.lastError;
    g.Advance(1);
    ASSERT_TRUE(g.Tap("ChaptersUI.backButton")) << g.lastError;
    g.Advance(1);
    ASSERT_TRUE(g.Tap("PlayButton")) << g.lastError;
    Resize(g, {2160, 3840});  // while the level comes in
    g.Advance(2);
    ASSERT_EQ(g.State()["state"], "Playing");
    expectLaidOutAs(g, {2160, 3840}, level);
    EXPECT_TRUE(g.Tap("ShuffleButton")) << g.lastError;
    g.Advance(1);
    Resize(g, {1280, 720});  // mid-level
    expectLaidOutAs(g, {1280, 720}, level);
    g.Ok({{"cmd", "solve"}});
    g.Advance(8);
    Resize(g, {540, 960});  // on the results screen
    ASSERT_TRUE(g.Tap("playButton")) << g.lastError;
    g.Advance(2);
    EXPECT_EQ(g.State()["level"]["number"], 4);
    EXPECT_TRUE(g.Tap("BackButton")) << g.lastError;
    g.Advance(2);
    ASSERT_EQ(g.State()["state"], "Intro");
    Resize(g, {1280, 720});
    g.Ok({{"cmd", "restart"}});  // a new start keeps the window's size
    expectLaidOutAs(g, {1280, 720}, home);
    EXPECT_TRUE(g.Tap("PlayButton")) << g.lastError;
}

TEST(WindowResize, ARefusedSizeChangesNothing) {
    DrivenGame g = At({540, 960});
    g.Ok({{"cmd", "start"}});
    g.SetLevel(3);
    const Vector2 before = OnScreen(g, "PlayButton");
    const std::vector<DrivenGame::Json> refused{
        {{"cmd", "resize"}, {"width", 50}, {"height", 960}},
        {{"cmd", "resize"}, {"width", 540}, {"height", 20000}},
        {{"cmd", "resize"}, {"width", 720.5}, {"height", 1280}},
        {{"cmd", "resize"}, {"width", "wide"}, {"height", 1280}},
        {{"cmd", "resize"}, {"width", 720}},
    };
    for (const auto& command : refused) {
        const auto answer = g.Send(command);
        EXPECT_EQ(answer["ok"], false) << command.dump();
        EXPECT_FALSE(answer.value("error", "").empty()) << command.dump();
    }
    g.Advance(0.5);
    ExpectNear(OnScreen(g, "PlayButton"), before, "PlayButton");
    EXPECT_TRUE(g.Tap("PlayButton")) << g.lastError;
}

}  // namespace
}  // namespace lexiloop
