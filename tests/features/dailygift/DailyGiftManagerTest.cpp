/*
 * Checks how the daily gift depends on the coins held, when it becomes available again, and which
 * box pictures go with it. The fixture sets coins, level and local time on a test game and then
 * asks the gift manager; claiming records the moment from which the next wait is measured. The
 * picture cases build their own games, since the picture count comes from the assets a game is
 * built with.
 */
#include "features/dailygift/DailyGiftManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "support/FeatureGame.h"
#include "support/TempDir.h"

namespace lexiloop {
namespace {

// The world is declared first because the two references below it bind to objects it owns. Level
// 10 is the lowest at which the gift is offered.
class DailyGiftManagerTest : public ::testing::Test {
protected:
    DailyGiftManagerTest() { world.SetLevel(10); }
    testing::FeatureGame world{"Asia/Tokyo"};
    DailyGiftManager& gift = *world.game.dailyGiftManager;
    DataManager& data = *world.game.dataManager;
};

TEST_F(DailyGiftManagerTest, RewardFollowsTheCoinsHeld) {
    struct Case {
        int coins;
        int reward;
    } cases[] = {{0, 45}, {50, 45}, {51, 35}, {160, 35}, {161, 30}, {565, 30}};
    // Each pair of rows straddles a step, and the upper limit belongs to the richer gift: 50 coins
    // still give 45, 51 give 35; 160 still give 35, 161 give 30. The next step, from 565 to 566,
    // is where the random draw below begins.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.coins);
        world.SetValue(InventoryType::Coin, c.coins);
        const InventoryData reward = gift.GetDailyGiftReward();
        EXPECT_EQ(reward.type, InventoryType::Coin);
        EXPECT_EQ(reward.amount, c.reward);
    }
}

TEST_F(DailyGiftManagerTest, RichPlayersGet25CoinsOrSometimesAHint) {
    // 566 is the first amount past the fixed steps.
    world.SetValue(InventoryType::Coin, 566);
    int hints = 0;
    const int draws = 2000;
    for (int i = 0; i < draws; ++i) {
        const InventoryData reward = gift.GetDailyGiftReward();
        if (reward.type == InventoryType::Hint) {
            EXPECT_EQ(reward.amount, 1);
            ++hints;
        } else {
            EXPECT_EQ(reward.type, InventoryType::Coin);
            EXPECT_EQ(reward.amount, 25);
        }
    }
    // About 15 in 100; far outside this band the draw is wrong, not unlucky.
    EXPECT_GT(hints, draws * 9 / 100);
    EXPECT_LT(hints, draws * 21 / 100);
}

TEST_F(DailyGiftManagerTest, GiftReturnsOnlyStrictlyMoreThan24HoursAfterThePick) {
    world.SetLevel(9);
    world.clock().SetLocalNow(DateTime(2024, 7, 1, 20, 0, 0, DateTimeKind::Local));
    EXPECT_FALSE(gift.IsDailyGiftAvailable());
    world.SetLevel(10);
    EXPECT_TRUE(gift.IsDailyGiftAvailable());  // a new player's first gift

    const auto saves = data.saveCount;
    gift.ClaimDailyGift();
    // A claim saves exactly once, so the pick is stored along with it.
    EXPECT_EQ(data.saveCount, saves + 1);
    EXPECT_FALSE(gift.IsDailyGiftAvailable());
    // Exactly 24 hours after the pick is still too early; one second later the gift is back.
    world.clock().SetLocalNow(DateTime(2024, 7, 2, 20, 0, 0, DateTimeKind::Local));
    EXPECT_FALSE(gift.IsDailyGiftAvailable());
    world.clock().SetLocalNow(DateTime(2024, 7, 2, 20, 0, 1, DateTimeKind::Local));
    EXPECT_TRUE(gift.IsDailyGiftAvailable());
}

// The fixtures with six gift-box pictures, one more than the rule needs.
void WriteAssetsWithSixGiftBoxes(const std::filesystem::path& root) {
    // The whole fixture tree is copied so that the game still finds its levels and other data next
    // to the added pictures.
    std::filesystem::copy(LEXILOOP_TEST_FIXTURES, root, std::filesystem::copy_options::recursive);
    std::filesystem::create_directories(root / "Icons");
    for (int i = 0; i < 6; ++i)
        std::ofstream(root / "Icons" / ("GiftBox" + std::to_string(i) + ".svg"))
            << R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="8"><rect width="8" height="8"/></svg>)";
}

TEST(DailyGiftBoxes, GiftBoxesNeverReuseTheRewardBoxPictures) {
    testing::TempDir assets;
    // The pictures must be in place before the game is built, because the count is checked right
    // after construction with no further loading.
    WriteAssetsWithSixGiftBoxes(assets.path());
    testing::FeatureGame world("Asia/Tokyo", testing::FeatureGame::SavedGame::Loaded, assets.path());
    DailyGiftManager& gift = *world.game.dailyGiftManager;
    ASSERT_EQ(gift.giftBoxSpriteCount, 6);  // as many as the game loaded
    world.SetLevel(11);  // the fixture's second level set, background 3
    EXPECT_EQ(gift.GetLevelSetGiftBoxSpriteIndex(), 3);
    // Level 10 is set last on purpose: its picture, 2, has to stay the level set's one for the
    // whole loop below.
    world.SetLevel(10);  // background 2
    const int levelSet = gift.GetLevelSetGiftBoxSpriteIndex();
    ASSERT_EQ(levelSet, 2);
    std::set<int> dailyIndexes;
    // Thirteen puzzle numbers go round the five pictures other than 2 more than twice, so the wrap
    // is covered too.
    for (int puzzle = 0; puzzle <= 12; ++puzzle) {
        SCOPED_TRACE(puzzle);
        world.game.dataManager->SetDailyPuzzleLevel(puzzle);
        const int daily = gift.GetDailyPuzzleGiftBoxSpriteIndex();
        EXPECT_NE(daily, levelSet);
        dailyIndexes.insert(daily);
        const std::vector<int> boxes = gift.GetGiftBoxSpriteIndexes();
        // Six pictures less the level set's and the daily puzzle's leave exactly four, each used
        // once.
        EXPECT_EQ(boxes.size(), 4u);
        const std::set<int> distinct(boxes.begin(), boxes.end());
        EXPECT_EQ(distinct.size(), boxes.size());
        EXPECT_FALSE(distinct.count(levelSet));
        EXPECT_FALSE(distinct.count(daily));
    }
    EXPECT_EQ(dailyIndexes, (std::set<int>{0, 1, 3, 4, 5}));  // the puzzle number walks the other pictures
}

TEST(DailyGiftBoxes, TooFewPicturesStillKeepTheBoxesApart) {
    // The fixtures have no gift-box pictures at all.
    testing::FeatureGame world("Asia/Tokyo");
    DailyGiftManager& gift = *world.game.dailyGiftManager;
    // With nothing loaded the count falls back to the minimum instead of 0, so there are still
    // indexes to share out.
    EXPECT_EQ(gift.giftBoxSpriteCount, DailyGiftManager::MinGiftBoxSprites);
    world.SetLevel(10);
    const std::vector<int> boxes = gift.GetGiftBoxSpriteIndexes();
    const std::set<int> distinct(boxes.begin(), boxes.end());
    // Two indexes are reserved, and the rest must appear. Distinct values are counted, not the
    // list's length, so repeats in the list are allowed here.
    EXPECT_EQ(distinct.size(), static_cast<std::size_t>(DailyGiftManager::MinGiftBoxSprites - 2));
    EXPECT_FALSE(distinct.count(gift.GetLevelSetGiftBoxSpriteIndex()));
    EXPECT_FALSE(distinct.count(gift.GetDailyPuzzleGiftBoxSpriteIndex()));
}

}  // namespace
}  // namespace lexiloop
