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

// Level 8: board words TAKE, TEA, EAT, ATE; extra words ETA and TEAK.
class WordsScenario : public ::testing::Test {
protected:
    void SetUp() override {
        game.Ok({{"cmd", "start"}});
        game.Advance(3);
    }
    void PlayLevel8() {
        game.SetLevel(8);
        SkipTutorials();
        ASSERT_TRUE(game.Tap("PlayButton")) << game.lastError;
        game.Advance(3);
        ASSERT_EQ(game.State()["level"]["number"], 8);
    }
    // The cells of a board word, as {x, y} pairs.
    std::vector<std::pair<int, int>> CellsOf(const std::string& word) {
        const Json board = game.Ok({{"cmd", "board"}});
        for (const Json& w : board["words"]) {
            if (w["word"] != word) continue;
            std::vector<std::pair<int, int>> cells;
            const bool across = w["direction"] == "Horizontal";
            for (int i = 0; i < static_cast<int>(word.size()); ++i)
                cells.emplace_back(w["x"].get<int>() + (across ? i : 0), w["y"].get<int>() - (across ? 0 : i));
            return cells;
        }
        return {};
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
    PlayLevel8();
    Spell("EAT");
    const auto eat = CellsOf("eat");
    ASSERT_EQ(eat.size(), 3u);
    for (const auto& [x, y] : eat) {
        ASSERT_TRUE(TapTile(x, y)) << game.lastError;
        ASSERT_TRUE(CardShown()) << "tile " << x << "," << y;
        const Json card = Card();
        EXPECT_EQ(card["word"], "EAT");
        ASSERT_GE(card["senses"].size(), 1u);
        EXPECT_NE(card["senses"][0].get<std::string>().find("verb"), std::string::npos) << card.dump();
        Back();
        EXPECT_FALSE(CardShown());
        EXPECT_EQ(game.State()["state"], "Playing") << "the back key closed the card, not the level";
    }
    // A tile of TAKE that EAT does not cross is still hidden: it gives nothing away.
    for (const auto& cell : CellsOf("take")) {
        if (std::find(eat.begin(), eat.end(), cell) != eat.end()) continue;
        ASSERT_TRUE(TapTile(cell.first, cell.second)) << game.lastError;
        EXPECT_FALSE(CardShown());
        break;
    }
}

TEST_F(WordsScenario, TheCardBlanksOutTheWordsStillHiddenOnTheBoard) {
    PlayLevel8();
    Spell("EAT");
    EXPECT_EQ(DefinitionCard::HiddenWords(), (std::vector<std::string>{"take", "tea", "ate"}));
    DefinitionCard& card = *g().popupManager->definitionCard;
    card.Init({"eat", {{"verb", "eat", "what one does with food, as one ate it", "I ate it; she eats"}}},
              DefinitionCard::HiddenWords());
    ASSERT_EQ(card.shownSenses.size(), 1u);
    EXPECT_EQ(card.shownSenses[0], "verb: what one does with food, as one ___ it \"I ___ it; she eats\"");
    card.Init({"tea", {{"noun", "ate", "a form of the hidden word", ""}}}, DefinitionCard::HiddenWords());
    EXPECT_EQ(card.formText->text, "form of ___") << "the base form is a word of the board too";
}

TEST_F(WordsScenario, WhileAFingerIsOnTheWheelATileTapOpensNothing) {
    PlayLevel8();
    Spell("EAT");
    LetterSwipeController& wheel = *g().playScreen->wheel;
    wheel.OnClick(wheel.GetHandlers().front());
    ASSERT_TRUE(wheel.IsSelectionActive());
    const auto [x, y] = CellsOf("eat").front();
    g().playScreen->board->GetBoardItem(x, y)->OnPointerClick(PointerEvent{});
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
    PlayLevel8();
    Spell("TEAK");
    ASSERT_TRUE(game.Tap("OtherWordsButton")) << game.lastError;
    game.Advance(0.5);
    ASSERT_TRUE(game.Tap("OtherWordsUI.word.TEAK")) << game.lastError;
    game.Advance(0.5);
    EXPECT_EQ(Card()["word"], "TEAK");
    Back();
    EXPECT_EQ(Strings(game.Popups()), std::vector<std::string>{"OtherWordsUI"}) << "the card closes first";
    Back();

    for (const char* word : {"ATE", "EAT", "TEA", "TAKE"}) Spell(word);
    game.Advance(5);
    ASSERT_EQ(game.State()["state"], "Results");
    std::vector<std::string> chips;
    for (const auto& chip : g().playScreen->resultsUI->wordList->chips) chips.push_back(chip.word);
    EXPECT_EQ(chips, (std::vector<std::string>{"take", "tea", "eat", "ate", "teak"}))
        << "board words in level order, then the extra ones";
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
    PlayLevel8();
    Spell("EAT");
    Spell("TEAK");
    Spell("ATE");
    ASSERT_EQ(CollectedWords(), (std::vector<std::string>{"eat", "teak", "ate"}));
    game.Ok({{"cmd", "restart"}});
    game.Advance(2);
    EXPECT_EQ(CollectedWords(), (std::vector<std::string>{"eat", "teak", "ate"}));
    const Json words = game.Ok({{"cmd", "collection"}})["words"];
    EXPECT_EQ(words[1]["extra"], true);
    EXPECT_EQ(words[0]["times"], 1);

    // The level, played again from where it was left, does not count EAT twice; a repeat of an
    // earlier level finds WAS and counts it.
    game.Ok({{"cmd", "startLevel"}, {"mode", "Repeat"}, {"number", 1}});
    game.Advance(3);
    Spell("WAS");
    Spell("WAS");
    EXPECT_EQ(CollectedWords(), (std::vector<std::string>{"eat", "teak", "ate", "was"}))
        << "a word found again is counted, not listed twice";
    EXPECT_EQ(game.Ok({{"cmd", "collection"}})["words"][3]["times"], 1) << "a repeat within the level is no new find";
    Back();  // out of the level to the home screen
    game.Advance(2);
    ASSERT_EQ(game.State()["state"], "Intro");

    ASSERT_TRUE(game.Tap("StatsButton")) << game.lastError;
    game.Advance(0.5);
    ASSERT_TRUE(game.Tap("StatsUI.collectionButton")) << game.lastError;
    game.Advance(0.5);
    auto shown = [&] { return Strings(game.Ok({{"cmd", "collection"}})["shownRows"]); };
    EXPECT_EQ(shown(), (std::vector<std::string>{"was", "ate", "teak", "eat"})) << "the newest first";
    game.Ok({{"cmd", "type"}, {"text", "E"}});
    game.Advance(0.1);
    EXPECT_EQ(shown(), std::vector<std::string>{"eat"});
    ASSERT_TRUE(game.Tap("WordCollectionUI.clearButton")) << game.lastError;
    ASSERT_TRUE(game.Tap("WordCollectionUI.letter.T")) << game.lastError;
    EXPECT_EQ(shown(), std::vector<std::string>{"teak"});
    ASSERT_TRUE(game.Tap("WordCollectionUI.letter.Z")) << game.lastError;
    EXPECT_TRUE(shown().empty());
    game.Ok({{"cmd", "type"}, {"text", "\b"}});
    game.Advance(0.1);
    EXPECT_EQ(shown(), std::vector<std::string>{"teak"});
    ASSERT_TRUE(game.Tap("WordCollectionUI.word.TEAK")) << game.lastError;
    game.Advance(0.5);
    EXPECT_EQ(Card()["word"], "TEAK");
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
