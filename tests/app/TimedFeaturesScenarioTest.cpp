// Features whose moment depends on the calendar or on what is still flying, on the real game:
// the weekly change-over while a level is open, the candy cap with candies in flight, and the
// level and wisdom quests after levels without extra words.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/DrivenGame.h"

namespace lexiloop {
namespace {

using testing::DrivenGame;
using Json = DrivenGame::Json;

constexpr int CANDY = 101;
constexpr int WORD_FIND = 2;
constexpr int HINT_USE = 1;

void SetInventory(Json& document, int type, int amount) {
    for (auto& entry : document["inventory"])
        if (entry["type"] == type) {
            entry["amount"] = amount;
            return;
        }
    document["inventory"].push_back({{"type", type}, {"amount", amount}});
}

const Json* Quest(const Json& document, int id) {
    for (const auto& quest : document["questsData"]["quests"])
        if (quest["id"] == id) return &quest;
    return nullptr;
}

// Closes the popups in front of the home screen until none is left (at most a few); answers the
// names of those it closed.
std::vector<std::string> CloseHomePopups(DrivenGame& game) {
    std::vector<std::string> closed;
    for (int i = 0; i < 4; ++i) {
        const Json popups = game.Popups();
        if (popups.empty()) break;
        closed.push_back(popups.back());
        game.Ok({{"cmd", "back"}});
        game.Advance(1);
    }
    EXPECT_EQ(game.Popups(), Json::array());
    return closed;
}

std::vector<std::string> BoardWords(DrivenGame& game) {
    std::vector<std::string> words;
    const Json board = game.Ok({{"cmd", "board"}});
    for (const auto& word : board["words"])
        if (!word["found"].get<bool>()) words.push_back(word["word"]);
    return words;
}

TEST(TimedFeaturesScenario, TheWeeklyChangeOverWaitsForTheHomeScreen) {
    DrivenGame game;
    // Friday: the gem event runs until Monday 00:00.
    game.Ok({{"cmd", "clock"}, {"local", "2026-12-25T20:00:00"}});
    game.Ok({{"cmd", "start"}});
    game.SetLevel(85);
    CloseHomePopups(game);
    ASSERT_EQ(game.Ok({{"cmd", "document"}})["document"]["weeklyEventData"]["eventType"], HINT_USE);
    ASSERT_TRUE(game.Tap("PlayButton")) << game.lastError;
    game.Advance(3);
    ASSERT_EQ(game.State()["state"], "Playing");
    const int started = game.Count("WeeklyEventStarted");

    // The window comes back on Monday morning, mid-level.
    game.Ok({{"cmd", "pause"}});
    game.Ok({{"cmd", "clock"}, {"local", "2026-12-28T09:00:00"}});
    game.Ok({{"cmd", "resume"}});
    game.Advance(2);
    EXPECT_EQ(game.Popups(), Json::array()) << "no event popup over the level";
    EXPECT_EQ(game.State()["state"], "Playing");
    EXPECT_EQ(game.Ok({{"cmd", "document"}})["document"]["weeklyEventData"]["eventType"], HINT_USE);
    EXPECT_EQ(game.Count("WeeklyEventStarted"), started);

    // Home: the candy event takes over there.
    ASSERT_TRUE(game.Tap("BackButton")) << game.lastError;
    game.Advance(3);
    EXPECT_EQ(game.Ok({{"cmd", "document"}})["document"]["weeklyEventData"]["eventType"], WORD_FIND);
    const std::vector<std::string> popups = CloseHomePopups(game);
    EXPECT_NE(std::find(popups.begin(), popups.end(), "WordFindEventPopup"), popups.end());
}

TEST(TimedFeaturesScenario, CandiesInFlightCountTowardsTheLastGift) {
    DrivenGame game;
    // Monday: the candy event; one candy short of its last gift (200).
    game.Ok({{"cmd", "clock"}, {"local", "2026-12-21T10:00:00"}});
    game.Ok({{"cmd", "start"}});
    game.SetLevel(85);
    CloseHomePopups(game);
    game.EditDocument([](Json& d) { SetInventory(d, CANDY, 199); });
    CloseHomePopups(game);
    ASSERT_EQ(game.Stored("Candy"), 199);
    ASSERT_TRUE(game.Tap("PlayButton")) << game.lastError;
    game.Advance(3);

    ASSERT_EQ(game.State()["state"], "Playing") << game.State().dump();
    const std::vector<std::string> words = BoardWords(game);
    ASSERT_GE(words.size(), 3u);
    // Two words 0.6 s apart: the first candy is still on its way when the second word is found.
    game.Ok({{"cmd", "swipe"}, {"letters", words[0]}});
    game.Advance(0.6);
    ASSERT_EQ(game.Stored("Candy"), 200);
    ASSERT_LT(game.Displayed("Candy"), 200) << "the first candy should still be flying";
    game.Ok({{"cmd", "swipe"}, {"letters", words[1]}});
    game.Advance(4);
    EXPECT_EQ(game.Stored("Candy"), 200);
    EXPECT_EQ(game.Displayed("Candy"), 200);
    EXPECT_EQ(game.State()["inventory"]["onDisk"]["Candy"], 200);
}

TEST(TimedFeaturesScenario, LevelAndWisdomQuestsMoveOnEveryCompletion) {
    DrivenGame game;
    game.Ok({{"cmd", "start"}});
    game.SetLevel(60);
    // "Word Finder I" claimed, so "Sage I" (250 wisdom) runs beside "Explorer I" (level 75).
    game.EditDocument([](Json& d) {
        for (auto& quest : d["questsData"]["quests"])
            if (quest["id"] == 101) quest["progress"] = 100, quest["state"] = 3;
    });
    CloseHomePopups(game);
    ASSERT_TRUE(game.Tap("PlayButton")) << game.lastError;
    for (int level = 60; level < 63; ++level) {
        SCOPED_TRACE(level);
        game.Advance(3);
        if (!game.Popups().empty()) CloseHomePopups(game);
        game.Ok({{"cmd", "solve"}});  // board words only: no extra word, no extra-word coins
        game.Advance(6);
        ASSERT_EQ(game.Ok({{"cmd", "board"}})["extraWordsFound"].size(), 0u);
        const Json document = game.Ok({{"cmd", "document"}})["document"];
        ASSERT_NE(Quest(document, 201), nullptr);
        ASSERT_NE(Quest(document, 401), nullptr);
        EXPECT_EQ((*Quest(document, 201))["progress"], level + 1);
        EXPECT_EQ((*Quest(document, 401))["progress"], game.Stored("Wisdom"));
        EXPECT_GT(game.Stored("Wisdom"), 0);
        if (game.Tap("rewardClaimButton")) game.Advance(4);
        else ASSERT_TRUE(game.Tap("playButton")) << game.lastError;
    }
}

}  // namespace
}  // namespace lexiloop
