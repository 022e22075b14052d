// The daily gift and the daily puzzle as a player meets them on the home screen of the real game.
#include <gtest/gtest.h>

#include <string>

#include "support/DrivenGame.h"

namespace lexiloop {
namespace {

using testing::DrivenGame;
using Json = DrivenGame::Json;

// Seconds from 1970-01-01 00:00 on the local wall clock, as the saved game keeps its times.
constexpr int WED_10_00 = 1798020000;  // 2026-12-23T10:00:00

TEST(DailyFeaturesScenario, TheDailyGiftOpensOnTheHomeScreenPaysOnePickAndWaitsADay) {
    DrivenGame game;
    game.Ok({{"cmd", "clock"}, {"local", "2026-12-23T10:00:00"}});
    game.Ok({{"cmd", "start"}});
    game.SetLevel(13, true);
    ASSERT_EQ(game.Popups(), Json::array({"DailyGiftUI"}));
    const int coins = game.Stored("Coin");
    ASSERT_GT(coins, 160);
    ASSERT_LT(coins, 566);

    ASSERT_TRUE(game.Tap("DailyGiftUI.giftboxes.1")) << game.lastError;
    // The pick is stored at once, before the box has opened; the counter waits for the flight.
    EXPECT_EQ(game.Stored("Coin"), coins + 30);
    EXPECT_EQ(game.Displayed("Coin"), coins);
    EXPECT_EQ(game.State()["inventory"]["onDisk"]["Coin"], coins + 30);
    EXPECT_FALSE(game.Tap("DailyGiftUI.giftboxes.0")) << "one pick a day";
    // The claim answers at once, mid-reveal, and the reward still reaches its counter.
    game.Advance(0.3);
    ASSERT_TRUE(game.Tap("DailyGiftUI.claimButton")) << game.lastError;
    game.Advance(3);
    EXPECT_EQ(game.Popups(), Json::array());
    EXPECT_EQ(game.Displayed("Coin"), coins + 30);
    EXPECT_EQ(game.Stored("Coin"), coins + 30);
    const int claimed = game.Ok({{"cmd", "document"}})["document"]["lastDailyGiftClaimTime"];
    EXPECT_GE(claimed, WED_10_00);
    EXPECT_LT(claimed, WED_10_00 + 10);


    // Later the same day the home screen comes without it.
    game.Ok({{"cmd", "clock"}, {"local", "2026-12-23T19:00:00"}});
    game.Ok({{"cmd", "restart"}});
    game.Advance(3);

    EXPECT_EQ(game.State()["state"], "Intro");
    EXPECT_EQ(game.Popups(), Json::array());
    EXPECT_EQ(game.Stored("Coin"), coins + 30);
}

TEST(DailyFeaturesScenario, TheGiftClosedBeforeAPickComesBackWithTheNextHomeScreen) {
    for (const bool byCloseButton : {false, true}) {
        SCOPED_TRACE(byCloseButton ? "close button" : "back key");
        DrivenGame game;
        game.Ok({{"cmd", "start"}});
        game.SetLevel(13, true);
        ASSERT_EQ(game.Popups(), Json::array({"DailyGiftUI"}));
        const int coins = game.Stored("Coin");
        if (byCloseButton) ASSERT_TRUE(game.Tap("DailyGiftUI.closeButton")) << game.lastError;
        else game.Ok({{"cmd", "back"}});
        game.Advance(1);
        EXPECT_EQ(game.Popups(), Json::array());
        ASSERT_TRUE(game.Tap("PlayButton")) << game.lastError;
        game.Advance(2);
        ASSERT_TRUE(game.Tap("BackButton")) << game.lastError;
        game.Advance(2);
        EXPECT_EQ(game.Popups(), Json::array({"DailyGiftUI"}));
        EXPECT_EQ(game.Stored("Coin"), coins);
    }
}

}  // namespace
}  // namespace lexiloop
