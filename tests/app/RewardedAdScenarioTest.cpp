// Rewarded ads as a player meets them: leaving the shop with an ad loaded offers one, and only
// an ad watched to its end pays and counts for the quests.
#include <gtest/gtest.h>

#include <string>

#include "app/Game.h"
#include "core/flow/GameConfig.h"
#include "platform/ads/TestAdsProvider.h"
#include "support/DrivenGame.h"

namespace lexiloop {
namespace {

using testing::DrivenGame;
using Json = DrivenGame::Json;

// Id of the quest whose progress is compared before and after an ad.
constexpr int WATCH_ADS_QUEST = 901;

// Looks the quest up in the document the driver answers. A missing quest gives -1, so it cannot be
// mistaken for one that is given but still at 0.
int QuestProgress(DrivenGame& g, int id) {
    const Json document = g.Ok({{"cmd", "document"}})["document"];
    for (const Json& quest : document["questsData"]["quests"])
        if (quest["id"] == id) return quest["progress"].get<int>();
    return -1;
}

// On the home screen with quests open and an ad loaded; the shop is left for the offer.
void OfferAfterTheShop(DrivenGame& g) {
    g.SetLevel(GameConfig::QUEST_UNLOCK_LEVEL + 10);
    // The offer depends on an ad being ready when the shop is left, so the game clock first runs
    // through both the provider's start and one load.
    g.Advance(TestAdsProvider::INIT_SECONDS + TestAdsProvider::LOAD_SECONDS);
    ASSERT_TRUE(g.Tap("CoinHud")) << g.lastError;
    g.Advance(1);
    ASSERT_TRUE(g.Tap("ShopUI.backButton")) << g.lastError;
    g.Advance(1);
    ASSERT_EQ(g.Popups(), Json::array({"RewardedAdPopup"}));
}

TEST(RewardedAdScenario, AnAdWatchedToTheEndPays25CoinsAndMovesTheWatchQuest) {
    DrivenGame g;
    g.Ok({{"cmd", "start"}});
    // An ASSERT inside the helper returns from the helper alone; this wrapper stops the test too,
    // so the taps below never run without the offer open.
    ASSERT_NO_FATAL_FAILURE(OfferAfterTheShop(g));
    const int coins = g.Stored("Coin");
    const int progress = QuestProgress(g, WATCH_ADS_QUEST);
    ASSERT_GE(progress, 0) << "the first watch-ads quest is given";

    ASSERT_TRUE(g.Tap("RewardedAdPopup.watchButton")) << g.lastError;
    g.Advance(1);
    EXPECT_FALSE(g.Tap("TestAd.closeButton")) << "the close button comes at the end";
    EXPECT_FALSE(g.Tap("RewardedAdPopup.watchButton")) << "the ad covers the game";
    // One second of the ad has already run, so this ends one second past its full length.
    g.Advance(TestAdsProvider::AD_SECONDS);
    EXPECT_EQ(g.Stored("Coin"), coins) << "nothing before the ad is closed";
    ASSERT_TRUE(g.Tap("TestAd.closeButton")) << g.lastError;
    // Stored coins are checked straight after the press, with no time advanced: payment must not
    // wait for the flying coins, which the displayed count follows later.
    EXPECT_EQ(g.Stored("Coin"), coins + GameConfig::REWARDED_AD_COINS);
    EXPECT_EQ(g.State()["inventory"]["onDisk"]["Coin"], coins + GameConfig::REWARDED_AD_COINS);
    g.Advance(4);
    EXPECT_EQ(g.Displayed("Coin"), coins + GameConfig::REWARDED_AD_COINS) << "after the flight";
    EXPECT_EQ(g.Popups(), Json::array()) << "the offer closes once paid";
    EXPECT_EQ(QuestProgress(g, WATCH_ADS_QUEST), progress + 1);
    EXPECT_EQ(g.Count("WatchRewardedAd"), 1);
}

TEST(RewardedAdScenario, AnAdClosedEarlyPaysNothingKeepsTheOfferAndLoadsTheNext) {
    DrivenGame g;
    g.Ok({{"cmd", "start"}});
    ASSERT_NO_FATAL_FAILURE(OfferAfterTheShop(g));
    const int coins = g.Stored("Coin");
    const int progress = QuestProgress(g, WATCH_ADS_QUEST);

    ASSERT_TRUE(g.Tap("RewardedAdPopup.watchButton")) << g.lastError;
    g.Advance(2);
    ASSERT_TRUE(g.Tap("TestAd.skipButton")) << g.lastError;
    // This 0.2 s and the 0.1 s below must together stay shorter than a load, or the next ad would
    // be ready before the test checks that it is not.
    g.Advance(0.2);
    EXPECT_EQ(g.Stored("Coin"), coins);
    EXPECT_EQ(g.Displayed("Coin"), coins);
    EXPECT_EQ(QuestProgress(g, WATCH_ADS_QUEST), progress);
    EXPECT_EQ(g.Popups(), Json::array({"RewardedAdPopup"}));

    // Before the next ad has loaded the watch button only logs; once it has, it plays.
    ASSERT_TRUE(g.Tap("RewardedAdPopup.watchButton")) << g.lastError;
    g.Advance(0.1);
    EXPECT_FALSE(g.Tap("TestAd.skipButton")) << "no ad is loaded yet";
    g.Advance(TestAdsProvider::LOAD_SECONDS);
    ASSERT_TRUE(g.Tap("RewardedAdPopup.watchButton")) << g.lastError;
    g.Advance(TestAdsProvider::AD_SECONDS + 0.5);
    ASSERT_TRUE(g.Tap("TestAd.closeButton")) << g.lastError;
    EXPECT_EQ(g.Stored("Coin"), coins + GameConfig::REWARDED_AD_COINS);
    // The event counts presses of the watch button, not paid ads: the skipped ad, the press with
    // nothing loaded and the ad watched to its end make 3, while coins were paid once.
    EXPECT_EQ(g.Count("WatchRewardedAd"), 3);
}

TEST(RewardedAdScenario, WithoutALoadedAdLeavingTheShopOffersNothing) {
    DrivenGame g;
    g.Ok({{"cmd", "start"}});
    // Set before any time is advanced, so that the first load already fails.
    g.Ok({{"cmd", "setPref"}, {"key", TestAdsProvider::LOAD_FAILS_PREFERENCE}, {"value", 1}});
    g.SetLevel(GameConfig::QUEST_UNLOCK_LEVEL + 10);
    // The extra second puts the check past the moment a good load would have finished; a missing
    // offer then means a failed load, not a slow one.
    g.Advance(TestAdsProvider::INIT_SECONDS + TestAdsProvider::LOAD_SECONDS + 1);
    ASSERT_TRUE(g.Tap("CoinHud")) << g.lastError;
    g.Advance(1);
    ASSERT_TRUE(g.Tap("ShopUI.backButton")) << g.lastError;
    g.Advance(1);
    EXPECT_EQ(g.Popups(), Json::array());
}

}  // namespace
}  // namespace lexiloop
