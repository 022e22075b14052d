// Quests as a player meets them on the real game: the quest button, the list and a claim.
#include <gtest/gtest.h>

#include <string>

#include "support/DrivenGame.h"

namespace lexiloop {
namespace {

using testing::DrivenGame;
using Json = DrivenGame::Json;

int QuestState(const Json& document, int id) {
    for (const auto& quest : document["questsData"]["quests"])
        if (quest["id"] == id) return quest["state"];
    return -1;
}

TEST(QuestScenario, AClaimFromTheListPaysItsCoinsAndActivatesTheQuestsThatWaitedForIt) {
    DrivenGame game;
    game.Ok({{"cmd", "start"}});
    game.SetLevel(60);
    // "Word Finder I" (100 words, 50 coins) done; "Word Finder II" waits for its claim.
    game.EditDocument([](Json& d) {
        for (auto& quest : d["questsData"]["quests"])
            if (quest["id"] == 101) quest["progress"] = 100, quest["state"] = 2;
    });
    ASSERT_EQ(QuestState(game.Ok({{"cmd", "document"}})["document"], 102), 0);
    const int coins = game.Stored("Coin");

    ASSERT_TRUE(game.Tap("QuestButton")) << game.lastError;
    game.Advance(1);
    ASSERT_EQ(game.Popups(), Json::array({"QuestPopup"}));
    ASSERT_TRUE(game.Tap("QuestPopup.items.0.claimButton")) << game.lastError;
    EXPECT_EQ(game.Stored("Coin"), coins + 50);
    EXPECT_EQ(game.State()["inventory"]["onDisk"]["Coin"], coins + 50);
    EXPECT_EQ(game.Displayed("Coin"), coins) << "the counter waits for the coins to land";
    const Json document = game.Ok({{"cmd", "document"}})["document"];
    EXPECT_EQ(QuestState(document, 101), 3);
    EXPECT_EQ(QuestState(document, 102), 1);
    EXPECT_EQ(game.Count("QuestClaimed"), 1);
    game.Advance(2);
    EXPECT_EQ(game.Displayed("Coin"), coins + 50);
    // The list was rebuilt: nothing left to claim, the new quest among the active ones.
    EXPECT_FALSE(game.Tap("QuestPopup.items.0.claimButton"));
    ASSERT_TRUE(game.Tap("QuestPopup.backButton")) << game.lastError;
    game.Advance(1);
    EXPECT_EQ(game.Popups(), Json::array());
    EXPECT_EQ(game.Stored("Coin"), coins + 50);
}

}  // namespace
}  // namespace lexiloop
