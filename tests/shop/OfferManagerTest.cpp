/*
 * Starts levels against the game's own offer manager and checks which pack is offered, for how
 * long and how often. A level start sets the level and then asks the manager for offers; a showing
 * passes through a wrapped callback that notes the product id before the real popup opens. The
 * stored offer records, the analytics events and the fake clock belong to the same game, so a test
 * can move time and read the effect on the records directly.
 */
#include "shop/OfferManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/store/IapButton.h"
#include "platform/ui/Text.h"
#include "shell/popups/PopupManager.h"
#include "shop/OfferPopup.h"
#include "support/FeatureGame.h"

namespace lexiloop {
namespace {

class SpecialOfferManagerTest : public ::testing::Test {
protected:
    SpecialOfferManagerTest() {
        // The game's own opener shows the popup; each showing is noted on the way.
        offers.showOfferPopup = [this, open = offers.showOfferPopup](const std::string& id) {
            shown.push_back(id);
            open(id);
        };
        // The 400 ms matter: an offer begun at 10:00:00 has 3 days less 0.4 seconds left, which
        // reads as 2 days 23:59:59 in whole seconds.
        world.clock().SetUtcNow(DateTime(2024, 3, 5, 10, 0, 0, 400, DateTimeKind::Utc));
    }
    // A level start as the game state runs it.
    bool StartLevel(int level) {
        world.SetLevel(level);
        return offers.CheckOffers();
    }
    // The reference points into the stored list, so don't hold it across a call that may add a
    // record. A missing id throws, which fails the test.
    const SpecialOfferDataItem& Record(const std::string& id) {
        for (const auto& item : data.GetSpecialOfferData()->offerDataItems)
            if (item.productId == id) return item;
        throw std::runtime_error("no record for " + id);
    }

    // Must stay above the two references, which are bound to its game in declaration order.
    testing::FeatureGame world;
    SpecialOfferManager& offers = *world.game.specialOfferManager;
    DataManager& data = *world.game.dataManager;
    std::vector<std::string> shown;
};

TEST_F(SpecialOfferManagerTest, FirstStartOfLevel15ShowsTheFirstPackForThreeDays) {
    EXPECT_FALSE(StartLevel(14));
    ASSERT_TRUE(StartLevel(15));
    EXPECT_EQ(shown, std::vector<std::string>{"special_pack1"});
    SpecialOfferPopup& popup = *PopupManager::Instance->specialOfferPopup;
    EXPECT_TRUE(PopupManager::Instance->IsVisible(popup));
    EXPECT_EQ(popup.iapButton->productId, "special_pack1");
    EXPECT_EQ(popup.timeText->text, "LIMITED: 2 days 23 hrs 59 mins 59 secs");
    EXPECT_EQ(world.LoggedNames(), std::vector<std::string>{"SpecialOfferShown"});
    const auto events = world.Events();
    EXPECT_EQ(events.at(0).parameters.begin().key(), "productId");
    EXPECT_EQ(events.at(0).parameters.begin().value(), "special_pack1");
    // The begin time is kept in whole seconds, so the fraction of this second is already gone.
    EXPECT_EQ(offers.GetRemainingTime("special_pack1"), TimeSpan(2, 23, 59, 59));
    EXPECT_EQ(offers.GetActiveOfferProductId(), "special_pack1");
    EXPECT_EQ(Record("special_pack1").shownAmount, 1);

    // Three arguments are hours, minutes and seconds, so this is two hours and 23:59:59 becomes
    // 21:59:59.
    world.clock().Advance(TimeSpan(2, 0, 0));
    EXPECT_FALSE(StartLevel(15));  // still running
    EXPECT_EQ(offers.GetRemainingTime("special_pack1"), TimeSpan(2, 21, 59, 59));
    EXPECT_EQ(shown.size(), 1u);
}

TEST_F(SpecialOfferManagerTest, ExpiredOfferReturnsAtItsLevelAtMostThreeTimes) {
    for (int showing = 1; showing <= 3; ++showing) {
        SCOPED_TRACE(showing);
        // No offer is running here, so the refusal comes from the level: 16 is past the pack's
        // level and does not trigger it.
        EXPECT_FALSE(StartLevel(16));
        ASSERT_TRUE(StartLevel(15));
        EXPECT_EQ(offers.GetRemainingTime("special_pack1"), TimeSpan(2, 23, 59, 59));
        // Passes the end by 0.4 seconds; the remaining time then stops at zero and does not go
        // negative.
        world.clock().Advance(TimeSpan(3, 0, 0, 0));
        EXPECT_FALSE(offers.IsAnyOfferActive());
        EXPECT_EQ(offers.GetRemainingTime("special_pack1"), TimeSpan::Zero());
    }
    EXPECT_FALSE(StartLevel(15));
    EXPECT_EQ(Record("special_pack1").shownAmount, 3);
    // The limit of three belongs to one pack, so the second can still appear.
    ASSERT_TRUE(StartLevel(90));
    EXPECT_EQ(shown.back(), "special_pack2");
}

TEST_F(SpecialOfferManagerTest, PurchaseEndsTheOfferAtOnceAndForGood) {
    ASSERT_TRUE(StartLevel(90));
    offers.OnPurchaseOffer("special_pack2");
    EXPECT_FALSE(offers.IsOfferActive("special_pack2"));
    EXPECT_EQ(offers.GetActiveOfferProductId(), "");
    EXPECT_EQ(Record("special_pack2").purchaseAmount, 1);
    EXPECT_FALSE(offers.CanShowOffer("special_pack2"));
    EXPECT_FALSE(StartLevel(90));
    EXPECT_TRUE(offers.CanShowOffer("special_pack1"));
}

TEST_F(SpecialOfferManagerTest, OnlyOneOfferRunsAtATime) {
    ASSERT_TRUE(StartLevel(15));
    // Level 90 brings up the second pack when nothing is running; here the first one holds it
    // back.
    EXPECT_FALSE(StartLevel(90));
    EXPECT_EQ(shown, std::vector<std::string>{"special_pack1"});
}

TEST_F(SpecialOfferManagerTest, StoredRecordWithoutBeginTimeCountsAsExpired) {
    // The last value is the shown count: the next showing raises it from 1 to 2 and reuses this
    // record instead of adding another.
    data.GetSpecialOfferData()->offerDataItems.push_back({"special_pack1", 0, 0, 1});
    EXPECT_FALSE(offers.IsAnyOfferActive());
    EXPECT_TRUE(offers.CanShowOffer("special_pack1"));
    EXPECT_TRUE(StartLevel(15));
    EXPECT_EQ(Record("special_pack1").shownAmount, 2);
    EXPECT_EQ(data.GetSpecialOfferData()->offerDataItems.size(), 1u);
}

TEST_F(SpecialOfferManagerTest, OfferTimeDoesNotDependOnTheTimeZone) {
    ASSERT_TRUE(StartLevel(15));
    // Set after the offer began in UTC. Auckland is 13 hours ahead in March, so mixing local and
    // UTC times would shift the result by hours.
    testing::ScopedTimeZone zone("Pacific/Auckland");
    EXPECT_EQ(offers.GetRemainingTime("special_pack1"), TimeSpan(2, 23, 59, 59));
}

}  // namespace
}  // namespace lexiloop
