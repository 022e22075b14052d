/*
 * Fills a reward row in a test rig and looks sprites up from the source assets. The first test
 * calls Init on one row three times, so each call has to clear what the one before left and can
 * draw on the items given back. The second test needs no rig: it builds its own SpriteReferences
 * and holds the three lookups by inventory type against a table, then tries the quest and gift box
 * lookups.
 */
#include <gtest/gtest.h>

#include "play/PlayRig.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/rewards/RewardItem.h"
#include "shell/rewards/RewardsController.h"
#include "shell/rewards/SpriteReferences.h"

namespace lexiloop {
namespace {

using testing::PlayRig;

TEST(RewardsController, ShowsOneItemPerRewardInOrderAndReusesThemAfterClear) {
    PlayRig rig;
    RewardsController* row = RewardsController::Create(rig.game.engine->scene().root());
    row->Init({{InventoryType::Coin, 25}, {InventoryType::Hint, 2}, {InventoryType::Coin, 5}, {InventoryType::Gem, 1}});
    const auto& items = row->GetRewardItems();
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items[0]->amountText->text, "x25");
    EXPECT_EQ(items[1]->amountText->text, "x2");
    EXPECT_EQ(items[1]->iconPicture, SpriteReferences::Instance->hintSprite);
    EXPECT_FALSE(items[3]->iconPicture) << "collectibles have no reward picture";
    EXPECT_FALSE(items[3]->icon->enabled());
    for (size_t i = 0; i < items.size(); ++i) EXPECT_EQ(items[i]->node().GetSiblingIndex(), static_cast<int>(i));
    EXPECT_EQ(row->GetRewardItem(InventoryType::Coin), items[0]) << "the first of its type";
    EXPECT_EQ(row->GetRewardItem(InventoryType::Dart), nullptr);

    // Kept across the next Init calls only to compare addresses; it is not dereferenced again, so
    // its state in the pool does not matter.
    RewardItem* first = items[0];
    row->Init(InventoryData(InventoryType::Wisdom, 3));
    ASSERT_EQ(row->GetRewardItems().size(), 1u);
    EXPECT_EQ(row->GetRewardItems()[0]->GetInventoryData().type, InventoryType::Wisdom);
    // Four items were cleared and one was shown, so a count of 1 means the old ones left the row's
    // node; items merely hidden under it would still be counted.
    EXPECT_EQ(row->node().childCount(), 1u) << "cleared items went back to the pool";
    row->Init({{InventoryType::Coin, 1}, {InventoryType::Coin, 2}, {InventoryType::Coin, 3}, {InventoryType::Coin, 4}});
    bool reused = false;
    // The item may come back at any of the four places, since the order in which the pool hands
    // items out is not part of what is checked.
    for (RewardItem* item : row->GetRewardItems()) reused = reused || item == first;
    EXPECT_TRUE(reused);
}

TEST(SpriteReferences, PicturesByInventoryTypeQuestAndGiftBox) {
    AssetLoader assets(LEXILOOP_SOURCE_ASSETS);
    SpriteReferences sprites(assets, nullptr);
    struct Case {
        InventoryType type;
        const char* sprite;  // GetSprite; empty: none
        const char* tween;   // GetTweenSprite
        const char* shop;    // GetShopItemSprite
    };
    const Case cases[] = {
        {InventoryType::Coin, "Icons/Coin", "Icons/Coin", ""},
        {InventoryType::Wisdom, "Icons/Wisdom", "Icons/Wisdom", ""},
        {InventoryType::Hint, "Icons/Hint", "Icons/Hint", "Icons/Hint"},
        {InventoryType::MultipleHint, "Icons/MultipleHint", "Icons/MultipleHint", "Icons/MultipleHint"},
        {InventoryType::Dart, "Icons/Dart", "Icons/Dart", "Icons/Dart"},
        {InventoryType::Candy, "", "Icons/Candy", ""},
        {InventoryType::Flower, "", "Icons/Flower", ""},
        {InventoryType::Gem, "", "Icons/Gem", ""},
        {InventoryType::Level, "", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(ToString(c.type));
        // A type without a picture is expected to give a reference with an empty path, so the same
        // comparison covers both outcomes.
        EXPECT_EQ(sprites.GetSprite(c.type).path, c.sprite);
        EXPECT_EQ(sprites.GetTweenSprite(c.type).path, c.tween);
        EXPECT_EQ(sprites.GetShopItemSprite(c.type).path, c.shop);
    }
    EXPECT_EQ(sprites.GetQuestSprite(QuestType::UseXHints), sprites.hintSprite);
    EXPECT_EQ(sprites.GetQuestSprite(QuestType::FinishHintUseEventXTimes).path, "Icons/Gem");
    EXPECT_EQ(sprites.GetQuestSprite(QuestType::FinishWordFindEventXTimes).path, "Icons/Candy");
    for (int box = 0; box < 5; ++box) EXPECT_EQ(sprites.GetGiftboxSprite(box).path, "Icons/GiftBox" + std::to_string(box));
    // The two indexes just outside the list, one below the start and one past the end, must give
    // an empty reference rather than read out of bounds.
    EXPECT_FALSE(sprites.GetGiftboxSprite(-1));
    EXPECT_FALSE(sprites.GetGiftboxSprite(static_cast<int>(sprites.giftBoxSprites.size())));
}

}  // namespace
}  // namespace lexiloop
