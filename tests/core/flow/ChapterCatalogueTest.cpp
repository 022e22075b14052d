#include <fstream>

#include <gtest/gtest.h>

#include "core/flow/ChapterCollection.h"
#include "core/flow/ChapterManager.h"
#include "platform/Log.h"
#include "platform/assets/AssetLoader.h"
#include "support/QuietLog.h"

namespace lexiloop {
namespace {

using Json = nlohmann::ordered_json;

// An inner list is one chapter and a number in it the level count of one set, so {{10, 20}} gives
// one chapter with two sets. Start and end numbers are left unset until the caller runs
// ComputeCache.
ChapterCollection Unnumbered(std::vector<std::vector<int>> chapterSetCounts) {
    ChapterCollection collection;
    for (const auto& counts : chapterSetCounts) {
        ChapterData chapter;
        for (const int count : counts) {
            LevelSetData set;
            set.levelCount = count;
            chapter.levelSets.push_back(set);
        }
        collection.chapters.push_back(chapter);
    }
    return collection;
}

TEST(ChapterCollection, NumbersLevelsAcrossSetsAndChaptersWithoutGaps) {
    // The running number carries on across both borders: 10 + 20 + 30 ends the first chapter at
    // 60, so the 40 levels of the second cover 61 to 100.
    ChapterCollection collection = Unnumbered({{10, 20, 30}, {40}, {0, 5}});
    collection.ComputeCache();
    const auto& c = collection.chapters;
    EXPECT_EQ(c[0].startLevelNo, 1);
    EXPECT_EQ(c[0].endLevelNo, 60);
    EXPECT_EQ(c[1].startLevelNo, 61);
    EXPECT_EQ(c[1].endLevelNo, 100);
    const std::vector<std::pair<int, int>> expected = {{1, 10}, {11, 30}, {31, 60}};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(c[0].levelSets[i].startLevelNo, expected[i].first);
        EXPECT_EQ(c[0].levelSets[i].endLevelNo, expected[i].second);
    }
    EXPECT_EQ(c[1].levelSets[0].startLevelNo, 61);
    EXPECT_EQ(c[1].levelSets[0].endLevelNo, 100);
    // An empty set gets an empty range and the next set starts where it did.
    EXPECT_EQ(c[2].levelSets[0].startLevelNo, 101);
    // Both ends are inclusive and the count is end - start + 1, which gives 100 - 101 + 1 = 0 here
    // and 105 - 101 + 1 = 5 for the set after it.
    EXPECT_EQ(c[2].levelSets[0].endLevelNo, 100);
    EXPECT_EQ(c[2].levelSets[1].startLevelNo, 101);
    EXPECT_EQ(c[2].levelSets[1].endLevelNo, 105);
}

TEST(ChapterCollection, ReadsWhatItWritesAndFillsMissingMembersWithNewRecordValues) {
    ChapterCollection collection = Unnumbered({{10, 20}});
    collection.chapters[0].chapterName = "Sunrise";
    collection.chapters[0].levelSets[0].rewards = {{InventoryType::Coin, 50}, {InventoryType::Hint, 1}};
    collection.chapters[0].levelSets[1].isDarkTheme = true;
    // These fractions are exact in binary, so rounding cannot disturb the round trip.
    collection.chapters[0].levelSets[1].swipeAreaBgColor = Color{0.25f, 0.5f, 0.75f, 1.0f};
    collection.ComputeCache();
    std::string error;
    const auto back = ChapterCollection::FromJson(collection.ToJson(), error);
    ASSERT_TRUE(back) << error;
    // ordered_json keeps insertion order, so comparing the dumped text checks the order of the
    // members as well as their values.
    EXPECT_EQ(back->ToJson().dump(), collection.ToJson().dump());

    // A lone levelCount makes the checks below read the values of a new record, several of which
    // are not zero.
    const auto sparse = ChapterCollection::FromJson(Json::parse(R"({"chapters":[{"levelSets":[{"levelCount":3}]}]})"), error);
    ASSERT_TRUE(sparse) << error;
    const LevelSetData& set = sparse->chapters[0].levelSets[0];
    EXPECT_EQ(set.levelCount, 3);
    EXPECT_EQ(set.backgroundId, 1);
    EXPECT_EQ(set.swipeAreaBgColor, (Color{1.0f, 1.0f, 1.0f, 180.0f / 255.0f}));
    EXPECT_EQ(set.gradientRightColor, (Color{1.0f, 40.0f / 255.0f, 0.0f, 1.0f}));
    EXPECT_EQ(set.tileRevealedTextColor, Color::White());
    EXPECT_TRUE(set.rewards.empty());
}

TEST(ChapterCollection, RefusesMembersOfTheWrongType) {
    // A missing member is filled in, but one that is present with the wrong type refuses the whole
    // catalogue, however deep it sits. The 2.5 shows that a count is not rounded, the 1 that a
    // number does not pass for a bool.
    const char* broken[] = {
        R"({"chapters":{}})",
        R"({"chapters":[{"chapterId":"one"}]})",
        R"({"chapters":[{"levelSets":[{"levelCount":2.5}]}]})",
        R"({"chapters":[{"levelSets":[{"isDarkTheme":1}]}]})",
        R"({"chapters":[{"levelSets":[{"rewards":[{"type":2}]}]}]})",
        R"({"chapters":[{"levelSets":[{"gradientLeftColor":{"r":"red"}}]}]})",
    };
    for (const char* text : broken) {
        std::string error;
        EXPECT_FALSE(ChapterCollection::FromJson(Json::parse(text), error)) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
}

class ChapterManagerTest : public ::testing::Test {
protected:
    // The manager is built from assets, so assets has to stay declared first: members are
    // initialised in declaration order.
    AssetLoader assets{LEXILOOP_TEST_FIXTURES};
    ChapterManager manager{assets};
};

TEST_F(ChapterManagerTest, FindsTheLevelSetOfEveryModeAndNumber) {
    struct Case {
        GameMode mode;
        int levelNo;
        const char* setName;  // empty: the default record
    };
    // The numbers sit on both sides of the borders: 10 and 11 part Dawn from Morning, and 0 and
    // 101 lie just outside the catalogue. Daily 30 gets the default although Progress 30 has a
    // set, because daily numbers do not count through the chapters.
    const Case cases[] = {
        {GameMode::Progress, 1, "Dawn"},       {GameMode::Progress, 10, "Dawn"},   {GameMode::Progress, 11, "Morning"},
        {GameMode::Repeat, 30, "Morning"},     {GameMode::Progress, 31, "Noon"},   {GameMode::Repeat, 61, "Evening"},
        {GameMode::Progress, 100, "Evening"},  {GameMode::Progress, 0, ""},        {GameMode::Progress, 101, ""},
        {GameMode::Progress, -5, ""},          {GameMode::Daily, 30, ""},          {GameMode::Daily, 3, ""},
    };
    for (const auto& c : cases) {
        const LevelSetData set = manager.GetLevelSet(c.mode, c.levelNo);
        EXPECT_EQ(set.name, c.setName) << static_cast<int>(c.mode) << " " << c.levelNo;
        if (std::string(c.setName).empty()) {
            EXPECT_EQ(set.startLevelNo, 0);
            EXPECT_EQ(set.endLevelNo, 0);
            EXPECT_EQ(set.backgroundId, 1);
            EXPECT_TRUE(set.rewards.empty());
            EXPECT_FALSE(set.isDarkTheme);
        }
    }
    // Progress and Repeat share one numbering, so the same level has to give the same record in
    // full, not just the same name.
    EXPECT_EQ(manager.GetLevelSet(GameMode::Progress, 30).ToJson(), manager.GetLevelSet(GameMode::Repeat, 30).ToJson());
    const LevelSetData dawn = manager.GetLevelSet(GameMode::Progress, 10);
    ASSERT_EQ(dawn.rewards.size(), 2u);
    EXPECT_EQ(dawn.rewards[0].type, InventoryType::Coin);
    EXPECT_EQ(dawn.rewards[0].amount, 50);
}

TEST_F(ChapterManagerTest, FindsChaptersByLevel) {
    ASSERT_EQ(manager.GetChapters().size(), 2u);
    ASSERT_NE(manager.GetChapter(60), nullptr);
    EXPECT_EQ(manager.GetChapter(60)->chapterId, 1);
    ASSERT_NE(manager.GetChapter(61), nullptr);
    EXPECT_EQ(manager.GetChapter(61)->chapterId, 2);
    // Off either end the answer is null, not the nearest chapter, so a caller has to check before
    // using it.
    EXPECT_EQ(manager.GetChapter(0), nullptr);
    EXPECT_EQ(manager.GetChapter(101), nullptr);
    EXPECT_EQ(manager.GetChapter(1)->GetTotalLevelCount(), 60);
}

TEST(ChapterManager, MissingCatalogueIsLoggedAndEveryLevelGetsTheDefaultSet) {
    int errors = 0;
    testing::QuietLog quiet;
    {
        LogSubscription subscription([&](std::string_view message, std::string_view, LogKind kind) {
            if (kind == LogKind::Error && message.find("Chapters/ChapterCollection") != std::string_view::npos) ++errors;
        });
        const AssetLoader empty{std::string(LEXILOOP_TEST_FIXTURES) + "/Levels"};
        const ChapterManager manager{empty};
        EXPECT_TRUE(manager.GetChapters().empty());
        EXPECT_EQ(manager.GetLevelSet(GameMode::Progress, 5).endLevelNo, 0);
    }
    EXPECT_EQ(errors, 1);
}

}  // namespace
}  // namespace lexiloop
