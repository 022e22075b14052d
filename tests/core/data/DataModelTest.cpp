/*
 * Checks the in-memory player data: how amounts are read, changed, reset and copied. Reading is
 * not passive, because the first read of a kind adds an entry with its starting amount, and later
 * reads and clones see that entry. Increases are clamped while direct sets are not.
 */
#include "core/data/DataModel.h"

#include <gtest/gtest.h>

#include <climits>

namespace lexiloop {
namespace {

TEST(DataModelTest, NewModelReadsDefaultsAndCreatesEntriesInReadOrder) {
    DataModel model;
    ASSERT_TRUE(model.inventory.empty());
    // The ten reads must leave ten entries in this same order. The cast value 7 starts at 0 and
    // still gets an entry.
    const struct { InventoryType type; int expected; } reads[] = {
        {InventoryType::Gem, 0},    {InventoryType::Coin, 300},        {InventoryType::Level, 1},
        {InventoryType::Wisdom, 0}, {InventoryType::Hint, 2},          {InventoryType::MultipleHint, 2},
        {InventoryType::Dart, 2},   {InventoryType::Candy, 0},         {InventoryType::Flower, 0},
        {static_cast<InventoryType>(7), 0},
    };
    for (const auto& read : reads) EXPECT_EQ(model.GetInventoryValue(read.type), read.expected) << ToString(read.type);
    ASSERT_EQ(model.inventory.size(), std::size(reads));
    for (std::size_t i = 0; i < std::size(reads); ++i) EXPECT_EQ(model.inventory[i].type, reads[i].type);
    // A second read finds the entry instead of adding another.
    model.GetInventoryValue(InventoryType::Coin);
    EXPECT_EQ(model.inventory.size(), std::size(reads));
}

TEST(DataModelTest, IncreaseClampsToZeroAndIntMax) {
    // A sum below zero ends at 0, as in 150 - 200 = -50. INT_MAX - 5 plus INT_MAX does not fit an
    // int, so a plain int addition would overflow before it could be clamped.
    const struct { int start; int add; int expected; } cases[] = {
        {150, -200, 0}, {INT_MAX, 1, INT_MAX}, {INT_MAX - 5, INT_MAX, INT_MAX},
        {0, INT_MIN, 0}, {10, -10, 0},         {300, 25, 325},
    };
    for (const auto& c : cases) {
        DataModel model;
        model.SetInventoryValue(InventoryType::Coin, c.start);
        model.IncreaseInventoryValue({InventoryType::Coin, c.add});
        EXPECT_EQ(model.GetInventoryValue(InventoryType::Coin), c.expected) << c.start << " + " << c.add;
    }
}

TEST(DataModelTest, SetIsUnclampedAndLoadDefaultsForgetsAmounts) {
    DataModel model;
    model.version = 3;
    model.SetInventoryValue(InventoryType::Hint, -4);
    EXPECT_EQ(model.GetInventoryValue(InventoryType::Hint), -4);
    // The -4 has to vanish along with its entry, so that the next read creates the entry again
    // with the starting amount of 2.
    model.LoadDefaults();
    EXPECT_EQ(model.version, 0);
    EXPECT_TRUE(model.inventory.empty());
    EXPECT_EQ(model.GetInventoryValue(InventoryType::Hint), 2);
}

TEST(DataModelTest, CloneIsDeepAndKeepsOnlyWhatTheDocumentHolds) {
    DataModel model;
    // This read creates the 300-coin entry, which the clone then copies; setting 5 in the copy
    // must leave the 300 here untouched.
    model.GetInventoryValue(InventoryType::Coin);
    model.progressPlayData->letters.push_back(
        std::make_shared<LetterModel>(GridPosition{1, 2}, u'A', LetterState::Hint));
    model.questsData.reset();
    auto copy = model.Clone();
    ASSERT_EQ(copy->progressPlayData->letters.size(), 1u);
    EXPECT_NE(copy->progressPlayData->letters[0], model.progressPlayData->letters[0]);
    EXPECT_EQ(copy->progressPlayData->letters[0]->GetState(), LetterState::Hint);
    copy->SetInventoryValue(InventoryType::Coin, 5);
    EXPECT_EQ(model.GetInventoryValue(InventoryType::Coin), 300);
    // An absent record comes back as a new one.
    ASSERT_TRUE(copy->questsData);
    EXPECT_TRUE(copy->questsData->quests.empty());
}

}  // namespace
}  // namespace lexiloop
