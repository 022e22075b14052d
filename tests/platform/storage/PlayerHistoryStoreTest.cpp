#include "platform/storage/PlayerHistoryStore.h"

#include <gtest/gtest.h>

#include "platform/storage/Database.h"

namespace lexiloop {
namespace {

std::vector<std::string> Names(const std::vector<CollectedWord>& words) {
    std::vector<std::string> names;
    for (const auto& w : words) names.push_back(w.word);
    return names;
}

TEST(PlayerHistoryStore, KeepsEachWordOnceInTheOrderFirstFoundWithItsCountAndFirstTime) {
    auto db = Database::OpenInMemory();
    PlayerHistoryStore store(*db);
    ASSERT_TRUE(store.AddWord("eat", false, 100));
    ASSERT_TRUE(store.AddWord("tea", true, 200));
    ASSERT_TRUE(store.AddWord("eat", true, 300));
    ASSERT_TRUE(store.AddWord("ate", false, 400));
    const auto words = store.Words();
    ASSERT_EQ(Names(words), (std::vector<std::string>{"eat", "tea", "ate"}));
    EXPECT_EQ(words[0].times, 2);
    EXPECT_EQ(words[0].firstFound, 100);
    EXPECT_FALSE(words[0].extra) << "first found on the board";
    EXPECT_TRUE(words[1].extra);
    EXPECT_EQ(store.WordCount(), 3);
    EXPECT_EQ(store.LongestWord(), "eat") << "the earliest of equal length";
    store.AddWord("eaten", false, 500);
    EXPECT_EQ(store.LongestWord(), "eaten");
}

TEST(PlayerHistoryStore, SearchesByFirstLettersWithoutReadingThemAsAPattern) {
    auto db = Database::OpenInMemory();
    PlayerHistoryStore store(*db);
    for (const char* w : {"tea", "team", "eat", "teal", "ate"}) store.AddWord(w, false, 1);
    struct Case {
        const char* prefix;
        std::vector<std::string> words;
    } cases[] = {
        {"te", {"tea", "team", "teal"}}, {"tea", {"tea", "team", "teal"}}, {"team", {"team"}},
        {"x", {}}, {"%", {}}, {"t_a", {}}, {"", {"tea", "team", "eat", "teal", "ate"}},
    };
    for (const Case& c : cases) EXPECT_EQ(Names(store.Words(c.prefix)), c.words) << c.prefix;
    EXPECT_EQ(store.Words(std::string_view()).size(), 5u) << "an empty view of nothing is an empty prefix too";
}

TEST(PlayerHistoryStore, MergingKeepsTheEarliestFindAndTheHigherCountAndIsIdempotent) {
    auto db = Database::OpenInMemory();
    PlayerHistoryStore store(*db);
    store.AddWord("eat", false, 500);
    const std::vector<CollectedWord> other{{"tea", 3, 100, true}, {"eat", 4, 50, false}};
    ASSERT_TRUE(store.MergeWords(other));
    ASSERT_TRUE(store.MergeWords(other));
    const auto words = store.Words();
    ASSERT_EQ(Names(words), (std::vector<std::string>{"eat", "tea"}));
    EXPECT_EQ(words[0].times, 4);
    EXPECT_EQ(words[0].firstFound, 50);
    EXPECT_EQ(words[1].times, 3);
}

TEST(PlayerHistoryStore, CountsLevelsByDayAndKeepsRunningTotals) {
    auto db = Database::OpenInMemory();
    PlayerHistoryStore store(*db);
    store.AddLevel(10, false);
    store.AddLevel(10, true);
    store.AddLevel(12, false);
    store.AddLevel(40, true);
    const auto days = store.Days(9, 39);
    ASSERT_EQ(days.size(), 2u);
    EXPECT_EQ(days[0].day, 10);
    EXPECT_EQ(days[0].levels, 2);
    EXPECT_EQ(days[0].dailyPuzzles, 1);
    EXPECT_EQ(days[1].day, 12);
    store.AddToTotal("hints", 1);
    store.AddToTotal("hints", 2);
    EXPECT_EQ(store.Total("hints"), 3);
    EXPECT_EQ(store.Total("darts"), 0);
}

}  // namespace
}  // namespace lexiloop
