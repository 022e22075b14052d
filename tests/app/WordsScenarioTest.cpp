// Learning the words on the real game: a found word's card from its tiles, the extra-words list
// and the results screen; the collection of every word found; the statistics screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Game.h"
#include "features/words/DefinitionCard.h"
#include "platform/engine/PointerEvent.h"
#include "platform/ui/Text.h"
#include "play/results/ResultsUI.h"
#include "play/results/ResultsWordList.h"
#include "play/PlayScreen.h"
#include "play/board/BoardController.h"
#include "play/board/BoardItem.h"
#include "play/wheel/LetterSwipeController.h"
#include "shell/popups/PopupManager.h"
#include "support/DrivenGame.h"

namespace lexiloop {
namespace {

using testing::DrivenGame;
using Json = DrivenGame::Json;

// Level 1: EAT across from (0,0), ATE down from (0,2) through (0,0); extra words ETA and TEA.
class WordsScenario : public ::testing::Test {
protected:
    void SetUp() override {
        game.Ok({{"cmd", "start"}});
        game.Advance(3);
    }
    Game& g() { return game.driver->session().game(); }
    void Spell(const char* word) {
        game.Ok({{"cmd", "swipe"}, {"letters", word}});
        game.Advance(1.5);
    }
    bool TapTile(int x, int y) {
        const Json answer = game.Send({{"cmd", "tapTile"}, {"x", x}, {"y", y}});
        game.lastError = answer.value("error", "");
        game.Advance(0.5);
        return answer["ok"] == true;
    }
    bool CardShown() {
        const Json popups = game.Popups();
        return std::find(popups.begin(), popups.end(), "DefinitionCard") != popups.end();
    }
    Json Card() { return game.Ok({{"cmd", "card"}}); }
    void Back() {
        game.Ok({{"cmd", "back"}});
        game.Advance(0.5);
    }
    // The booster tutorials of later levels hold the wheel until their booster is used.
    void SkipTutorials() {
        game.EditDocument([](Json& document) {
            for (const char* tutorial : {"swipe", "hint", "dart", "multipleHint"}) document["tutorialData"][tutorial] = true;
        });
    }
    std::vector<std::string> Strings(const Json& list) { return list.get<std::vector<std::string>>(); }
    std::vector<std::string> CollectedWords() {
        std::vector<std::string> words;
        const Json answer = game.Ok({{"cmd", "collection"}});
        for (const Json& w : answer["words"]) words.push_back(w["word"]);
        return words;
    }

    DrivenGame game;
};

TEST_F(WordsScenario, ATapOnAnyTileOfAFoundWordShowsItsCardAndTheBackKeyClosesIt) {
    Spell("EAT");
    for (int x = 0; x < 3; ++x) {
        ASSERT_TRUE(TapTile(x, 0)) << game.lastError;
        ASSERT_TRUE(CardShown()) << "tile " << x;
        const Json card = Card();
        EXPECT_EQ(card["word"], "EAT");
        ASSERT_GE(card["senses"].size(), 1u);
        EXPECT_NE(card["senses"][0].get<std::string>().find("verb"), std::string::npos) << card.dump();
        Back();
        EXPECT_FALSE(CardShown());
        EXPECT_EQ(game.State()["state"], "Playing") << "the back key closed the card, not the level";
    }
    ASSERT_TRUE(TapTile(0, 1));
    EXPECT_FALSE(CardShown()) << "a tile of ATE, still hidden";
}

TEST_F(WordsScenario, TheCardBlanksOutTheWordsStillHiddenOnTheBoard) {
    Spell("EAT");
    EXPECT_EQ(DefinitionCard::HiddenWords(), std::vector<std::string>{"ate"});
    DefinitionCard& card = *g().popupManager->definitionCard;
    card.Init({"eat", {{"verb", "eat", "what one does with food, as one ate it", "I ate it; she eats"}}},
              DefinitionCard::HiddenWords());
    ASSERT_EQ(card.shownSenses.size(), 1u);
    EXPECT_EQ(card.shownSenses[0], "verb: what one does with food, as one ___ it \"I ___ it; she eats\"");
    card.Init({"tea", {{"noun", "ate", "a form of the hidden word", ""}}}, DefinitionCard::HiddenWords());
    EXPECT_EQ(card.formText->text, "form of ___") << "the base form is a word of the board too";
}

TEST_F(WordsScenario, WhileAFingerIsOnTheWheelATileTapOpensNothing) {
    Spell("EAT");
    LetterSwipeController& wheel = *g().playScreen->wheel;
    wheel.OnClick(wheel.GetHandlers().front());
    ASSERT_TRUE(wheel.IsSelectionActive());
    g().playScreen->board->GetBoardItem(1, 0)->OnPointerClick(PointerEvent{});
    game.Advance(0.5);
    EXPECT_FALSE(CardShown());
}

TEST_F(WordsScenario, InDartModeATileTapTakesTheDartAndOpensNoCard) {
    game.SetLevel(50);
    ASSERT_TRUE(game.Tap("PlayButton")) << game.lastError;
    game.Advance(3);
    const Json board = game.Ok({{"cmd", "board"}});
    const std::string word = board["words"][0]["word"];
    Spell(word.c_str());
    Json hidden, revealed;
    const Json cells = game.Ok({{"cmd", "board"}})["cells"];
    for (const Json& cell : cells) {
        if (cell["state"] == "Hidden" && hidden.is_null()) hidden = cell;
        if (cell["state"] == "Revealed" && revealed.is_null()) revealed = cell;
    }
    ASSERT_FALSE(hidden.is_null());
    ASSERT_TRUE(game.Tap("DartButton")) << game.lastError;
    game.Advance(0.5);
    ASSERT_TRUE(TapTile(hidden["x"], hidden["y"]));
    EXPECT_FALSE(CardShown());
    const Json after = game.Ok({{"cmd", "board"}})["cells"];
    for (const Json& cell : after)
        if (cell["x"] == hidden["x"] && cell["y"] == hidden["y"]) {
            EXPECT_EQ(cell["state"], "Hint") << "the dart hit";
        }
    // Out of dart mode the found word's tiles open its card again.
    ASSERT_TRUE(TapTile(revealed["x"], revealed["y"]));
    EXPECT_TRUE(CardShown()) << word;
}

TEST_F(WordsScenario, TheExtraWordsListAndTheResultsScreenOpenEachWordsCard) {
    Spell("EAT");  // past the first word the swipe tutorial no longer covers the buttons
    Spell("TEA");
    ASSERT_TRUE(game.Tap("OtherWordsButton")) << game.lastError << game.State().dump();
    game.Advance(0.5);
    ASSERT_TRUE(game.Tap("OtherWordsUI.word.TEA")) << game.lastError;
    game.Advance(0.5);
    EXPECT_EQ(Card()["word"], "TEA");
    Back();
    EXPECT_EQ(Strings(game.Popups()), std::vector<std::string>{"OtherWordsUI"}) << "the card closes first";
    Back();

    Spell("ATE");
    game.Advance(5);
    ASSERT_EQ(game.State()["state"], "Results");
    std::vector<std::string> chips;
    for (const auto& chip : g().playScreen->resultsUI->wordList->chips) chips.push_back(chip.word);
    EXPECT_EQ(chips, (std::vector<std::string>{"eat", "ate", "tea"})) << "board words first, then the extra ones";
    ASSERT_TRUE(game.Tap("resultsWord.ATE")) << game.lastError;
    game.Advance(0.5);
    const Json card = Card();
    EXPECT_EQ(card["word"], "ATE");
    EXPECT_FALSE(card["senses"].empty());
    Back();
    EXPECT_FALSE(CardShown());
    EXPECT_EQ(game.State()["state"], "Results");
}

TEST_F(WordsScenario, TheCollectionKeepsEveryWordInOrderAcrossARestartAndSearchesByFirstLetters) {
    Spell("EAT");
    Spell("TEA");
    Spell("ATE");
    game.Advance(5);
    ASSERT_EQ(CollectedWords(), (std::vector<std::string>{"eat", "tea", "ate"}));
    game.Ok({{"cmd", "restart"}});
    game.Advance(2);
    EXPECT_EQ(CollectedWords(), (std::vector<std::string>{"eat", "tea", "ate"}));
    SkipTutorials();
    const Json words = game.Ok({{"cmd", "collection"}})["words"];
    EXPECT_EQ(words[1]["extra"], true);
    EXPECT_EQ(words[0]["times"], 1);

    // A repeat of the level finds EAT again: counted, not listed twice.
    game.Ok({{"cmd", "startLevel"}, {"mode", "Repeat"}, {"number", 1}});
    game.Advance(3);
    Spell("EAT");
    EXPECT_EQ(CollectedWords(), (std::vector<std::string>{"eat", "tea", "ate"}));
    EXPECT_EQ(game.Ok({{"cmd", "collection"}})["words"][0]["times"], 2);
    Back();  // out of the level to the home screen
    game.Advance(2);
    ASSERT_EQ(game.State()["state"], "Intro");

    ASSERT_TRUE(game.Tap("StatsButton")) << game.lastError;
    game.Advance(0.5);
    ASSERT_TRUE(game.Tap("StatsUI.collectionButton")) << game.lastError;
    game.Advance(0.5);
    auto shown = [&] { return Strings(game.Ok({{"cmd", "collection"}})["shownRows"]); };
    EXPECT_EQ(shown(), (std::vector<std::string>{"ate", "tea", "eat"})) << "the newest first";
    game.Ok({{"cmd", "type"}, {"text", "E"}});
    game.Advance(0.1);
    EXPECT_EQ(shown(), std::vector<std::string>{"eat"});
    ASSERT_TRUE(game.Tap("WordCollectionUI.clearButton")) << game.lastError;
    ASSERT_TRUE(game.Tap("WordCollectionUI.letter.T")) << game.lastError;
    EXPECT_EQ(shown(), std::vector<std::string>{"tea"});
    ASSERT_TRUE(game.Tap("WordCollectionUI.letter.Z")) << game.lastError;
    EXPECT_TRUE(shown().empty());
    game.Ok({{"cmd", "type"}, {"text", "\b"}});
    game.Advance(0.1);
    EXPECT_EQ(shown(), std::vector<std::string>{"tea"});
    ASSERT_TRUE(game.Tap("WordCollectionUI.word.TEA")) << game.lastError;
    game.Advance(0.5);
    EXPECT_EQ(Card()["word"], "TEA");
    Back();
    EXPECT_EQ(Strings(game.Popups()), (std::vector<std::string>{"StatsUI", "WordCollectionUI"}));
}

TEST_F(WordsScenario, TheStatisticsChartShowsTheDaysLevelsWereFinished) {
    const char* days[] = {"2027-01-01T10:00:00", "2027-01-03T21:00:00", "2027-01-06T08:30:00"};
    for (int i = 0; i < 3; ++i) {
        game.Ok({{"cmd", "clock"}, {"local", days[i]}});
        if (i > 0) {
            SkipTutorials();
            ASSERT_TRUE(game.Tap("PlayButton")) << game.lastError;
            game.Advance(3);
        }
        game.Ok({{"cmd", "solve"}});
        game.Advance(6);
        ASSERT_EQ(game.State()["state"], "Results") << "level " << i + 1;
    }
    game.Ok({{"cmd", "restart"}});
    game.Advance(2);
    ASSERT_EQ(game.State()["state"], "Intro");
    ASSERT_TRUE(game.Tap("StatsButton")) << game.lastError;
    game.Advance(0.5);
    const Json stats = game.Ok({{"cmd", "stats"}});
    EXPECT_EQ(stats["empty"], false);
    ASSERT_EQ(stats["chart"].size(), 30u);
    EXPECT_EQ(stats["chart"][29]["date"], "2027-01-06") << "today last";
    std::vector<std::string> played;
    for (const Json& day : stats["chart"])
        if (day["levels"] != 0) played.push_back(day["date"].get<std::string>() + "=" + day["levels"].dump());
    EXPECT_EQ(played, (std::vector<std::string>{"2027-01-01=1", "2027-01-03=1", "2027-01-06=1"}));
}

TEST_F(WordsScenario, APlayerWithoutHistorySeesTheFriendlyNote) {
    game.SetLevel(2);
    ASSERT_EQ(game.State()["state"], "Intro");
    ASSERT_TRUE(game.Tap("StatsButton")) << game.lastError;
    game.Advance(0.5);
    EXPECT_EQ(game.Ok({{"cmd", "stats"}})["empty"], true);
    ASSERT_TRUE(game.Tap("StatsUI.backButton")) << game.lastError;
    game.Advance(0.5);
    EXPECT_TRUE(game.Popups().empty());
}

}  // namespace
}  // namespace lexiloop
