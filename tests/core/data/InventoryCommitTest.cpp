/*
 * Checks that inventory commits get consecutive ids, share the caller's item list and print as
 * text.
 */
#include "core/data/InventoryCommit.h"

#include <gtest/gtest.h>

namespace lexiloop {
namespace {

TEST(InventoryCommitTest, TextFormIsIdThenOneLinePerItem) {
    auto list = std::make_shared<InventoryDataList>(InventoryDataList{
        {InventoryType::Coin, 25}, {InventoryType::Hint, -1}, {InventoryType::Gem, 1},
        {static_cast<InventoryType>(42), 3}});
    InventoryCommit commit(list);
    // A type without a name prints as its number, here 42, and the last line ends with a newline
    // too.
    EXPECT_EQ(commit.ToString(), std::to_string(commit.id) + "\nCoin 25\nHint -1\nGem 1\n42 3\n");
    InventoryCommit empty(std::make_shared<InventoryDataList>());
    EXPECT_EQ(empty.ToString(), std::to_string(empty.id) + "\n");
}

TEST(InventoryCommitTest, IdsRunUpByOne) {
    InventoryCommit first(InventoryData{InventoryType::Coin, 1});
    InventoryCommit second(std::make_shared<InventoryDataList>());
    InventoryCommit third(InventoryData{InventoryType::Dart, 1});
    EXPECT_EQ(second.id, first.id + 1);
    EXPECT_EQ(third.id, first.id + 2);
    // Both constructors draw from one static counter that holds the next id. Other tests advance
    // it as well, so the checks are relative to the first id.
    EXPECT_EQ(InventoryCommit::IdGenerator, first.id + 3);
}

TEST(InventoryCommitTest, ListCommitKeepsTheCallersList) {
    auto list = std::make_shared<InventoryDataList>(InventoryDataList{{InventoryType::Coin, 5}});
    InventoryCommit commit(list);
    // Appended after construction, yet visible through the commit, because it holds the same
    // shared list.
    list->emplace_back(InventoryType::Hint, 1);
    EXPECT_EQ(commit.GetInventoryDataList(), list);
    EXPECT_EQ(commit.GetInventoryDataList()->size(), 2u);
}

}  // namespace
}  // namespace lexiloop
