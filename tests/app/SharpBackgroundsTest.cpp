// A window larger than the committed background pictures gets them painted at its own size, as
// a player sees them: the home picture soon after the start, the level's after a tap on the play
// button. A window the committed pictures fit paints nothing. What was painted is kept in the
// profile's cache folder and read, not painted again, on the next start. A headless run at such
// a size paints them before its screenshots.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "app/Game.h"
#include "platform/engine/Sprite.h"
#include "shell/background/BackgroundController.h"
#include "support/DrivenGame.h"
#include "support/LaunchOutcome.h"
#include "support/TempDir.h"

namespace lexiloop {
namespace {

using testing::DrivenGame;

struct Case {
    std::pair<int, int> window;
    TextureSize shown;  // the size of the picture on screen's texture
    int cached;         // pictures in the cache folder after the first run
};

class SharpBackgrounds : public ::testing::TestWithParam<Case> {};

Game& GameOf(DrivenGame& g) { return g.driver->session().game(); }

TextureSize ShownSize(DrivenGame& g) {
    return GameOf(g).platform().renderer->GetTextureSize(BackgroundController::Instance->backgroundRenderer->texture);
}

int CachedFiles(const std::filesystem::path& profile, const std::string& size = {}) {
    int n = 0;
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator(profile / "cache" / "Backgrounds" / size, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
        n += it->is_regular_file() && it->path().extension() == ".png";
    return n;
}

// Frames go on until the painter has nothing left and what it finished is on screen.
void Settle(DrivenGame& g) {
    for (int i = 0; i < 3; ++i) {
        g.Advance(0.5);
        GameOf(g).platform().backgroundPainter->WaitUntilIdle();
    }
    g.Advance(0.1);
}

TEST_P(SharpBackgrounds, ArePaintedAtTheWindowsSizeAndKeptForTheNextStart) {
    const Case& c = GetParam();
    testing::TempDir profile;
    {
        // Laid out at the size without drawing each frame, which keeps asan quick.
        DrivenGame g(c.window, 0, profile.path(), false, {}, false, true);
        g.Ok({{"cmd", "start"}});
        g.SetLevel(3);
        Settle(g);
        ASSERT_EQ(g.State()["state"], "Intro");
        EXPECT_EQ(ShownSize(g), c.shown) << "home picture";
        const std::string home = BackgroundController::Instance->CurrentPicture().path;
        ASSERT_TRUE(g.Tap("PlayButton")) << g.lastError;
        g.Advance(2);
        Settle(g);
        ASSERT_EQ(g.State()["state"], "Playing");
        EXPECT_NE(BackgroundController::Instance->CurrentPicture().path, home);
        EXPECT_EQ(ShownSize(g), c.shown) << "level picture";
    }
    EXPECT_EQ(CachedFiles(profile.path()), c.cached);
    DrivenGame again(c.window, 0, profile.path(), false, {}, false, true);
    again.Ok({{"cmd", "start"}});
    Settle(again);
    EXPECT_EQ(ShownSize(again), c.shown) << "home picture on the next start";
    EXPECT_EQ(GameOf(again).platform().backgroundPainter->PaintedCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Windows, SharpBackgrounds,
                         ::testing::Values(Case{{540, 960}, {540, 1080}, 0}, Case{{1080, 1920}, {1080, 2160}, 2}),
                         [](const auto& info) {
                             return std::to_string(info.param.window.first) + "x" +
                                    std::to_string(info.param.window.second);
                         });

TEST(SharpBackgroundsHeadless, ArePaintedBeforeTheScreenshotIsTaken) {
    testing::TempDir dir;
    const std::filesystem::path script = dir / "shot.jsonl";
    std::ofstream(script) << "{\"cmd\":\"start\"}\n{\"cmd\":\"advance\",\"seconds\":1}\n"
                          << "{\"cmd\":\"screenshot\",\"path\":\"" << (dir / "script.png").string() << "\"}\n";
    const std::vector<std::pair<std::string, std::vector<std::string>>> runs{
        {"screenshot", {"--screenshot", (dir / "screenshot.png").string(), "--after", "1"}},
        {"script", {"--script", script.string()}},
    };
    for (const auto& [name, args] : runs) {
        const std::filesystem::path profile = dir / name;
        std::vector<std::string> all{"--data-dir", profile.string(), "--window", "720x1280"};
        all.insert(all.end(), args.begin(), args.end());
        const auto r = testing::Launch(all);
        ASSERT_EQ(r.code, 0) << name << ": " << r.err;
        EXPECT_EQ(r.out.find("\"ok\":false"), std::string::npos) << r.out;
        EXPECT_TRUE(std::filesystem::exists(dir / (name + ".png"))) << name;
        // The level a new player starts in, painted at the size it covers on that screen.
        EXPECT_GE(CachedFiles(profile, "720x1440"), 1) << name;
    }
}

}  // namespace
}  // namespace lexiloop
