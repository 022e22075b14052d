#include "features/words/WordCollectionSync.h"

#include <gtest/gtest.h>

namespace lexiloop {
namespace {

TEST(WordCollectionSync, ANodeRoundTripsAndOnlyItsValidEntriesAreRead) {
    const std::vector<CollectedWord> words{{"eat", 2, 1799128582, false}, {"tea", 1, 1799128590, true}};
    const auto back = WordCollectionSync::FromJson(WordCollectionSync::ToJson(words));
    ASSERT_TRUE(back);
    ASSERT_EQ(back->size(), 2u);
    EXPECT_EQ((*back)[0].word, "eat");
    EXPECT_EQ((*back)[0].times, 2);
    EXPECT_EQ((*back)[0].firstFound, 1799128582);
    EXPECT_TRUE((*back)[1].extra);

    const auto mixed = WordCollectionSync::FromJson(
        R"({"version":1,"words":[["ok",1,5,0],["Eat",1,5,0],["tea",0,5,0],["tea",1,-1,0],["a'b",1,5,0],)"
        R"(["abcdefghijklmnopqrstuvwxyzabcdefg",1,5,0],[1,1,5,0],["cat",1.5,5,0],["cat"],"cat",["dog",3,7,1]]})");
    ASSERT_TRUE(mixed);
    std::vector<std::string> kept;
    for (const auto& w : *mixed) kept.push_back(w.word);
    EXPECT_EQ(kept, (std::vector<std::string>{"ok", "dog"}));

    for (const char* bad : {"", "[]", "5", "{\"words\":{}}", "{\"words\":[", "{}"})
        EXPECT_FALSE(WordCollectionSync::FromJson(bad)) << bad;
}

}  // namespace
}  // namespace lexiloop
