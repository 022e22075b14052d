// The extra words of a level as a player meets them on the real game: spelled on the wheel, flown
// to the book button, counted on its badge and listed when it is pressed.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "app/Game.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "play/GameUI.h"
#include "play/boosters/OtherWordUIItem.h"
#include "play/boosters/OtherWordsButton.h"
#include "play/boosters/OtherWordsUI.h"
#include "shell/popups/PopupManager.h"
#include "support/DrivenGame.h"

namespace lexiloop {
namespace {

using testing::DrivenGame;
using Json = DrivenGame::Json;

// Level 21: board words SURE, USE, SUE; extra words, in level order, rue, rues, ruse, user.
class ExtraWordsScenario : public ::testing::Test {
protected:
    void SetUp() override {
        game.Ok({{"cmd", "start"}});
        game.SetLevel(21);
        ASSERT_TRUE(game.Tap("PlayButton")) << game.lastError;
        game.Advance(3);
        ASSERT_EQ(game.State()["state"], "Playing");
    }
    Game& g() { return game.driver->session().game(); }
    OtherWordsButton& button() { return *g().playScreen->gameUI->otherWordsButton; }
    std::string Badge() { return button().amountText->text; }
    void Spell(const char* word) { game.Ok({{"cmd", "swipe"}, {"letters", word}}); }
    std::vector<std::string> Listed(bool* coins = nullptr) {
        std::vector<std::string> words;
        for (OtherWordUIItem* item : g().popupManager->otherWordsUI->items) {
            words.push_back(item->text->text);
            if (coins) *coins = *coins && item->coinIcon->node().activeInHierarchy();
        }
        return words;
    }

    DrivenGame game;
};

TEST_F(ExtraWordsScenario, ANewWordFliesToTheButtonWhichCountsItOnceAndListsItInLevelOrder) {
    EXPECT_EQ(Badge(), "") << "no number for none found";
    Spell("RUSE");
    EXPECT_FALSE(game.Tap("OtherWordsButton")) << "the list waits for the word in flight";
    EXPECT_NE(game.lastError.find("not interactable"), std::string::npos) << game.lastError;
    EXPECT_EQ(Badge(), "");
    game.Advance(1);
    EXPECT_EQ(Badge(), "1");
    EXPECT_EQ(button().animator->currentState(), "NewFound");
    Spell("RUE");
    game.Advance(1);
    EXPECT_EQ(Badge(), "2");

    // Found again: a shake, the same count, nothing stored again.
    const Json saved = game.Ok({{"cmd", "document"}})["document"];
    Spell("RUSE");
    EXPECT_EQ(button().animator->currentState(), "AlreadyFound");
    game.Advance(1);
    EXPECT_EQ(Badge(), "2");
    EXPECT_EQ(game.Ok({{"cmd", "document"}})["document"], saved);

    ASSERT_TRUE(game.Tap("OtherWordsButton")) << game.lastError;
    game.Advance(1);
    ASSERT_EQ(game.Popups(), Json::array({"OtherWordsUI"}));
    bool coins = true;
    EXPECT_EQ(Listed(&coins), (std::vector<std::string>{"RUE", "RUSE"}));
    EXPECT_TRUE(coins) << "progress levels pay a coin for each";
    // A tap beside the panel closes it like the back button, and the rows go back to the pool.
    ASSERT_TRUE(game.Tap("OtherWordsUI.outsideButton")) << game.lastError;
    game.Advance(1);
    EXPECT_EQ(game.Popups(), Json::array());
    EXPECT_TRUE(Listed().empty());

    // A restored level shows the words found before.
    game.Ok({{"cmd", "restart"}});
    ASSERT_TRUE(game.Tap("PlayButton")) << game.lastError;
    game.Advance(3);
    EXPECT_EQ(Badge(), "2");
}

TEST_F(ExtraWordsScenario, TheListOpensOnlyWhileTheLevelIsPlayedAndShowsNoCoinsOutsideProgress) {
    Spell("USER");
    game.Advance(1);
    // Completing the level leaves Playing: the button then only restarts the reminder.
    Spell("SURE");
    Spell("USE");
    Spell("SUE");
    ASSERT_NE(game.State()["state"], "Playing");
    EXPECT_TRUE(game.Tap("OtherWordsButton")) << game.lastError;
    game.Advance(0.5);
    EXPECT_EQ(game.Popups(), Json::array());
    game.Advance(8);

    game.Ok({{"cmd", "startLevel"}, {"mode", "Repeat"}, {"number", 21}});
    game.Advance(3);
    EXPECT_EQ(Badge(), "") << "a new play of the level starts with none found";
    Spell("RUES");
    game.Advance(1);
    ASSERT_TRUE(game.Tap("OtherWordsButton")) << game.lastError;
    game.Advance(1);
    bool coins = false;
    for (OtherWordUIItem* item : g().popupManager->otherWordsUI->items) coins = coins || item->coinIcon->node().activeSelf();
    EXPECT_EQ(Listed(), std::vector<std::string>{"RUES"});
    EXPECT_FALSE(coins) << "repeated levels pay nothing for extra words";
    ASSERT_TRUE(game.Tap("OtherWordsUI.backButton")) << game.lastError;
    game.Advance(1);
    EXPECT_EQ(game.Popups(), Json::array());
}

// The top and bottom of a widget on the screen, in pixels (y down).
std::pair<float, float> ScreenSpan(const Node& node) {
    // The local rect has y up, so its top edge is y + height: with y = -10 and height 20, the top
    // is 10 and the bottom -10. The camera turns this into pixels with y down, so first is the
    // smaller number. The node needs a RectTransform and a Canvas above it.
    const auto rect = node.rectTransform()->rect();
    const Camera& camera = node.GetComponentInParent<Canvas>()->viewCamera();
    const Vector2 top = node.LocalToWorld().Apply({rect.x, rect.y + rect.height});
    const Vector2 bottom = node.LocalToWorld().Apply({rect.x, rect.y});
    return {camera.WorldToScreenPoint({top.x, top.y, 0}).y, camera.WorldToScreenPoint({bottom.x, bottom.y, 0}).y};
}

TEST(ExtraWordsList, ThirtyFoundWordsAreAllListedAndTheLastScrollsIntoView) {
    DrivenGame game;
    game.Ok({{"cmd", "start"}});
    // Level 80 as saved with its first 30 extra words found.
    const Json level = Json::parse(std::ifstream(std::string(LEXILOOP_SOURCE_ASSETS) + "/Levels/en/Progress/Level-80.json"));
    ASSERT_GE(level["otherWords"].size(), 31u);
    Json found = Json::array();
    std::vector<std::string> expected;
    for (std::size_t i = 0; i < level["otherWords"].size(); ++i) {
        const std::string word = level["otherWords"][i];
        found.push_back({{"word", word}, {"found", i < 30}});
        if (i < 30) expected.push_back(word);
    }
    Json document = game.Ok({{"cmd", "document"}})["document"];
    document["progressPlayData"] = {{"levelId", level["levelId"]}, {"levelNo", 80}, {"version", 0},
                                    {"otherWords", found}, {"letters", Json::array()}, {"wisdom", 0}};
    game.Ok({{"cmd", "setDocument"}, {"document", document}});
    game.SetLevel(80);
    ASSERT_TRUE(game.Tap("PlayButton")) << game.lastError;
    game.Advance(3);
    Game& g = game.driver->session().game();
    EXPECT_EQ(g.playScreen->gameUI->otherWordsButton->amountText->text, "30");
    ASSERT_TRUE(game.Tap("OtherWordsButton")) << game.lastError;
    game.Advance(1);

    const OtherWordsUI& list = *g.popupManager->otherWordsUI;
    std::vector<std::string> listed;
    for (OtherWordUIItem* item : list.items) listed.push_back(item->text->text);
    for (auto& word : expected)
        for (auto& c : word) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    EXPECT_EQ(listed, expected);
    const auto view = ScreenSpan(list.viewport->node());
    const auto last = ScreenSpan(list.items.back()->node());
    EXPECT_GT(last.second, view.second) << "the last rows wait below the panel";

    // The mouse wheel over the list brings them up.
    Input& input = g.engine->input();
    input.PointerMove({g.engine->mainCamera().pixelSize().x / 2, (view.first + view.second) / 2});
    input.Wheel(-40);
    game.Advance(0.1);
    const auto scrolled = ScreenSpan(list.items.back()->node());
    EXPECT_LE(scrolled.second, view.second + 0.5f);
    EXPECT_GE(scrolled.first, view.first);
}

}  // namespace
}  // namespace lexiloop
