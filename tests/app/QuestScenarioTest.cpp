// Quests as a player meets them on the real game: the quest button, the list and a claim.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/Game.h"
#include "features/quests/QuestPopup.h"
#include "features/quests/QuestPopupItem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/rewards/SpriteReferences.h"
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

// The titles of the rows the open quest list shows, top to bottom.
std::vector<std::string> Rows(DrivenGame& game) {
    std::vector<std::string> titles;
    for (const QuestPopupItem* row : game.driver->session().game().popupManager->questPopup->items)
        if (row->node().activeInHierarchy()) titles.push_back(row->titleText->text);
    return titles;
}

bool Lists(const std::vector<std::string>& rows, const std::string& title) {
    return std::find(rows.begin(), rows.end(), title) != rows.end();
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
    const std::vector<std::string> rows = Rows(game);
    EXPECT_TRUE(Lists(rows, "Word Finder II"));
    EXPECT_FALSE(Lists(rows, "Word Finder I"));
    ASSERT_TRUE(game.Tap("QuestPopup.backButton")) << game.lastError;
    game.Advance(1);
    EXPECT_EQ(game.Popups(), Json::array());
    EXPECT_EQ(game.Stored("Coin"), coins + 50);
}

TEST(QuestScenario, AQuestNotYetDoneShowsWhatItAsksForNotTheDoneMark) {
    DrivenGame game({{540, 960}});  // icons are drawn pictures only with a renderer
    game.Ok({{"cmd", "start"}});
    game.SetLevel(60);
    ASSERT_TRUE(game.Tap("QuestButton")) << game.lastError;
    game.Advance(1);
    const SpriteReferences& sprites = *SpriteReferences::Instance;
    ASSERT_TRUE(static_cast<bool>(sprites.checkSprite.texture));
    bool seen = false;
    for (const QuestPopupItem* row : game.driver->session().game().popupManager->questPopup->items) {
        if (!row->node().activeInHierarchy()) continue;
        SCOPED_TRACE(row->titleText->text);
        EXPECT_NE(row->icon->texture, sprites.checkSprite.texture) << "a quest at 0 is not marked done";
        EXPECT_FALSE(row->completeIcon->activeSelf());
        seen = seen || row->titleText->text == "Daily Player I";
    }
    EXPECT_TRUE(seen) << "the daily quest is listed";
}

}  // namespace
}  // namespace lexiloop
