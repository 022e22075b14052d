// A special offer as a player meets it: shown at the start of its level, kept on the home
// screen with its countdown, bought through the store once and never shown again.
#include <gtest/gtest.h>

#include <string>

#include "platform/store/SandboxStore.h"
#include "support/DrivenGame.h"

namespace lexiloop {
namespace {

using testing::DrivenGame;
using Json = DrivenGame::Json;

TEST(SpecialOfferScenario, AnOfferBoughtFromItsPopupPaysEveryPayoutAndIsNeverShownAgain) {
    DrivenGame g;
    g.Ok({{"cmd", "start"}});
    g.SetLevel(15);
    const Json before = g.State()["inventory"]["stored"];
    ASSERT_TRUE(g.Tap("PlayButton")) << g.lastError;
    g.Advance(2);
    ASSERT_EQ(g.Popups(), Json::array({"SpecialOfferPopup"}));
    EXPECT_EQ(g.Count("SpecialOfferShown"), 1);

    // Closed, it waits on the home screen with its countdown.
    ASSERT_TRUE(g.Tap("SpecialOfferPopup.backButton")) << g.lastError;
    g.Advance(1);
    ASSERT_TRUE(g.Tap("BackButton")) << g.lastError;
    g.Advance(2);
    ASSERT_EQ(g.State()["state"], "Intro");
    ASSERT_TRUE(g.Tap("SpecialOfferButton")) << g.lastError;
    g.Advance(1);
    ASSERT_EQ(g.Popups(), Json::array({"SpecialOfferPopup"}));

    ASSERT_TRUE(g.Tap("SpecialOfferPopup.IapButton")) << g.lastError;
    g.Advance(0.5);
    ASSERT_TRUE(g.Tap("StoreSheet.buyButton")) << g.lastError;
    g.Advance(SandboxStore::PROCESSING_SECONDS + 1);
    EXPECT_EQ(g.Popups(), Json::array({"PaymentSuccessfulUI"}));
    const Json after = g.State()["inventory"]["stored"];
    EXPECT_EQ(after["Coin"], before["Coin"].get<int>() + 2500);
    EXPECT_EQ(after["Hint"], before["Hint"].get<int>() + 5);
    EXPECT_EQ(after["MultipleHint"], before["MultipleHint"].get<int>() + 2);
    EXPECT_EQ(after["Dart"], before["Dart"].get<int>() + 3);
    const Json offer = g.Ok({{"cmd", "document"}})["document"]["specialOfferData"]["offerDataItems"][0];
    EXPECT_EQ(offer["purchaseAmount"], 1);
    EXPECT_EQ(offer["beginTime"], 0);
    ASSERT_TRUE(g.Tap("PaymentSuccessfulUI.backButton")) << g.lastError;
    g.Advance(4);
    EXPECT_EQ(g.Displayed("Coin"), after["Coin"]);
    EXPECT_EQ(g.Displayed("Dart"), after["Dart"]);
    EXPECT_FALSE(g.Tap("SpecialOfferButton")) << "the pill goes with the offer";

    // Level 15 again, days later: no offer.
    g.Ok({{"cmd", "clock"}, {"local", "2026-12-30T12:00:00"}});
    ASSERT_TRUE(g.Tap("PlayButton")) << g.lastError;
    g.Advance(2);
    EXPECT_EQ(g.Popups(), Json::array());
    EXPECT_EQ(g.Count("SpecialOfferShown"), 1);
}

}  // namespace
}  // namespace lexiloop
