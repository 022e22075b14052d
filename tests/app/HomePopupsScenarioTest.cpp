// What the home screen opens by itself (today's gift, the week's event) comes one popup at a
// time, as a player meets it on the real game: the next one opens when the last has gone.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "shell/popups/Popup.h"
#include "support/DrivenGame.h"

namespace lexiloop {
namespace {

using testing::DrivenGame;
using Json = DrivenGame::Json;

constexpr int LEVEL_FINISH = 3;

TEST(HomePopupsScenario, TodaysGiftComesFirstAndTheWeeksEventOnceItHasGone) {
    struct Case {
        const char* name;
        std::function<void(DrivenGame&)> closeGift;
    } cases[] = {
        {"picked and claimed",
         [](DrivenGame& g) {
             ASSERT_TRUE(g.Tap("DailyGiftUI.giftboxes.2")) << g.lastError;
             g.Advance(3);
             ASSERT_TRUE(g.Tap("DailyGiftUI.claimButton")) << g.lastError;
         }},
        {"put off with the back key", [](DrivenGame& g) { g.Ok({{"cmd", "back"}}); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A Thursday morning at level 1500: the flower event starts with the first home screen,
        // and the day's gift waits too.
        DrivenGame game;
        game.Ok({{"cmd", "clock"}, {"local", "2026-03-05T10:00:00"}});
        game.Ok({{"cmd", "start"}});
        game.SetLevel(1500, true);
        ASSERT_EQ(game.Popups(), Json::array({"DailyGiftUI"}));
        EXPECT_EQ(game.Ok({{"cmd", "document"}})["document"]["weeklyEventData"]["eventType"], LEVEL_FINISH)
            << "the event has started; only its popup waits";
        game.Advance(2);
        EXPECT_EQ(game.Popups(), Json::array({"DailyGiftUI"})) << "nothing opens over the gift";

        c.closeGift(game);
        game.Advance(Popup::HIDE_SECONDS / 2);
        EXPECT_EQ(game.Popups(), Json::array()) << "not while the gift is still going";
        // Frame by frame until the next one comes: by then a claimed gift's coins are on the counter.
        for (int frame = 0; frame < 240 && game.Popups().empty(); ++frame) game.Advance(1.0 / 60);
        ASSERT_EQ(game.Popups(), Json::array({"LevelFinishEventPopup"}));
        EXPECT_EQ(game.Displayed("Coin"), game.Stored("Coin"));
        game.Advance(1);
        ASSERT_TRUE(game.Tap("LevelFinishEventPopup.backButton")) << game.lastError;
        game.Advance(2);
        EXPECT_EQ(game.Popups(), Json::array());
        EXPECT_EQ(game.Count("WeeklyEventStarted"), 1);
    }
}

TEST(HomePopupsScenario, AnEventTheClockStartsWaitsForThePopupThePlayerHasOpen) {
    DrivenGame game;
    game.Ok({{"cmd", "clock"}, {"local", "2026-12-22T10:00:00"}});
    game.Ok({{"cmd", "start"}});
    game.SetLevel(85);
    ASSERT_TRUE(game.Tap("WordFindEventPopup.backButton")) << game.lastError;
    game.Advance(1);
    ASSERT_TRUE(game.Tap("SettingsButton")) << game.lastError;
    game.Advance(1);

    // Away past midnight: back in the game the flower event has begun behind the settings.
    game.Ok({{"cmd", "pause"}});
    game.Ok({{"cmd", "clock"}, {"local", "2026-12-23T09:00:00"}});
    game.Ok({{"cmd", "resume"}});
    game.Advance(1);
    EXPECT_EQ(game.Ok({{"cmd", "document"}})["document"]["weeklyEventData"]["eventType"], LEVEL_FINISH);
    EXPECT_EQ(game.Popups(), Json::array({"SettingsUI"}));
    ASSERT_TRUE(game.Tap("SettingsUI.backButton")) << game.lastError;
    game.Advance(1);
    EXPECT_EQ(game.Popups(), Json::array({"LevelFinishEventPopup"}));
}

}  // namespace
}  // namespace lexiloop
