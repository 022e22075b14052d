// The two "done for now" popups as a player meets them on the home screen: each says when the
// next one opens, the time falls while it is up, and a tap beside the panel closes it.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/Game.h"
#include "features/dailypuzzle/DailyPuzzleCompletePopup.h"
#include "features/weeklyevents/EventCompletePopup.h"
#include "platform/ui/Text.h"
#include "shell/popups/PopupManager.h"
#include "support/DrivenGame.h"

namespace lexiloop {
namespace {

using testing::DrivenGame;
using Json = DrivenGame::Json;

struct DoneCase {
    const char* popup;
    std::function<void(DrivenGame&)> setUp;
    const char* homeButton;
    std::function<CompletedCountdownPopup*(PopupManager&)> find;
    const char* linePrefix;
};

const DoneCase CASES[] = {
    {"DailyPuzzleCompletePopup",
     [](DrivenGame& g) {
         // The day's puzzle done in the morning: the next one opens at 14:00.
         g.Ok({{"cmd", "clock"}, {"local", "2026-12-23T09:00:00"}});
         g.SetLevel(13);
         g.EditDocument([](Json& d) { d["dailyPuzzleData"]["isFinished"] = true; });
     },
     "DailyPuzzleButton", [](PopupManager& p) { return p.dailyPuzzleCompletePopup; }, "Next puzzle in: "},
    {"EventCompletePopup",
     [](DrivenGame& g) {
         // The last day of the event: under a day left, so the time shows to the second.
         g.Ok({{"cmd", "clock"}, {"local", "2026-12-24T12:00:00"}});
         g.SetLevel(85);
         ASSERT_TRUE(g.Tap("LevelFinishEventPopup.backButton")) << g.lastError;
         g.EditDocument([](Json& d) { d["weeklyEventData"]["isCompleted"] = true; });
     },
     "WeeklyEventButton", [](PopupManager& p) { return p.eventCompletePopup; }, "Next event in: "},
};

class DonePopup : public ::testing::TestWithParam<DoneCase> {};

TEST_P(DonePopup, SaysWhenTheNextOneOpensCountsDownAndClosesByATapBeside) {
    const DoneCase& c = GetParam();
    DrivenGame game({{270, 480}});
    game.Ok({{"cmd", "start"}});
    c.setUp(game);
    game.Advance(1);
    ASSERT_EQ(game.Popups(), Json::array());
    ASSERT_TRUE(game.Tap(c.homeButton)) << game.lastError;
    game.Advance(1);
    ASSERT_EQ(game.Popups(), Json::array({c.popup}));

    const Text& line = *c.find(*game.driver->session().game().popupManager)->remainingTimeText;
    const std::string first = line.text;
    EXPECT_EQ(first.rfind(c.linePrefix, 0), 0u) << first;
    game.Advance(2);
    EXPECT_NE(line.text, first) << "the time falls while it is up";
    EXPECT_EQ(line.text.rfind(c.linePrefix, 0), 0u) << line.text;

    ASSERT_TRUE(game.Tap(std::string(c.popup) + ".outsideButton")) << game.lastError;
    game.Advance(1);
    EXPECT_EQ(game.Popups(), Json::array());
}

INSTANTIATE_TEST_SUITE_P(HomeScreen, DonePopup, ::testing::ValuesIn(CASES),
                         [](const ::testing::TestParamInfo<DoneCase>& info) { return std::string(info.param.popup); });

}  // namespace
}  // namespace lexiloop
