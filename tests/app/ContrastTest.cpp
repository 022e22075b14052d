// Readable on every picture: the play screen over each level set's picture and the daily
// puzzle's (fresh, hint and found tiles, the word being spelled, the title, the counters), and the
// home screen over each of its twelve pictures, its offer's button included, every element
// measured against the pixels around it. Elements are found in the scene, so widgets added later
// are held to the same mark.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "app/contrast/ContrastProbe.h"
#include "core/flow/GameStateManager.h"
#include "play/PlayScreen.h"
#include "play/board/BoardController.h"
#include "play/board/BoardItem.h"
#include "platform/ui/Text.h"
#include "shell/tutorials/BoosterTutorialUI.h"
#include "shell/background/BackgroundController.h"
#include "services/utils/Utils.h"
#include "support/DrivenGame.h"

namespace lexiloop {
namespace {

using testing::ContrastReading;
using testing::DrivenGame;
using Json = DrivenGame::Json;

// Small, so that drawing stays cheap; enough pixels for a ring around the smallest letters.
constexpr std::pair<int, int> WINDOW{270, 480};

struct Worst {
    double ratio = 99;
    std::string what;
};

// Checks every reading, and keeps the worst of each kind for the summary line.
void Judge(const std::vector<ContrastReading>& readings, const std::string& picture, std::map<std::string, Worst>& worst) {
    EXPECT_FALSE(readings.empty()) << picture << ": nothing measured";
    for (const ContrastReading& r : readings) {
        Worst& w = worst[testing::KindName(r.kind)];
        if (r.ratio < w.ratio) w = {r.ratio, picture + " " + r.what};
        EXPECT_GE(r.ratio, r.Needed()) << picture << ": " << testing::KindName(r.kind) << " " << r.what << " reads at "
                                       << std::fixed << std::setprecision(2) << r.ratio << ":1";
    }
}

void PrintWorst(const char* screen, const std::map<std::string, Worst>& worst) {
    for (const auto& [kind, w] : worst)
        std::cout << "[contrast] " << screen << " worst " << kind << " " << std::fixed << std::setprecision(2) << w.ratio
                  << ":1 at " << w.what << "\n";
}

// The first level of each level set that brings a picture of its own.
std::vector<std::pair<int, int>> LevelPictures() {
    std::ifstream in(std::string(LEXILOOP_SOURCE_ASSETS) + "/Chapters/ChapterCollection.json");
    const Json collection = Json::parse(in);
    std::map<int, int> first;
    for (const auto& chapter : collection["chapters"])
        for (const auto& set : chapter["levelSets"]) first.emplace(set["backgroundId"].get<int>(), set["startLevelNo"].get<int>());
    return {first.begin(), first.end()};
}

// A hint on the first letter of every other word, the first word found, and two letters of the
// second word on the wheel, held.
void PlayOut(DrivenGame& game) {
    Game& g = game.driver->session().game();
    const auto model = g.gameStateManager->GetLevelModel();
    ASSERT_TRUE(model && model->words.size() >= 2);
    for (size_t w = 2; w < model->words.size(); ++w) {
        const auto& letter = model->words[w]->letters.front();
        if (letter->GetState() == LetterState::Hidden) g.playScreen->board->GetBoardItem(letter->position)->SetHint();
    }
    std::string first = model->words[0]->word;
    std::transform(first.begin(), first.end(), first.begin(), ::toupper);
    game.Ok({{"cmd", "swipe"}, {"letters", first}});
    game.Advance(2);
    game.Ok({{"cmd", "type"}, {"text", model->words[1]->word.substr(0, 2)}});
    game.Advance(0.5);
}

// Drawn on demand only: the frames between measurements need no picture.
void DrawOnDemand(DrivenGame& game) { game.driver->session().game().engine->drawEachFrame = false; }

TEST(Contrast, ThePlayScreenReadsOnEveryLevelPicture) {
    DrivenGame game(WINDOW);
    game.Ok({{"cmd", "start"}});
    game.Ok({{"cmd", "setDocument"}, {"document", Json::parse(R"({"version":1,
        "inventory":[{"type":1,"amount":6400},{"type":2,"amount":98765}],
        "tutorialData":{"swipe":true,"hint":true,"multipleHint":true,"dart":true}})")}});
    DrawOnDemand(game);  // the stored game restarted it
    game.Advance(2);
    std::vector<std::pair<std::string, Json>> levels;
    for (const auto& [picture, level] : LevelPictures())
        levels.push_back({"Progress/" + std::to_string(picture) + " (level " + std::to_string(level) + ")",
                          {{"cmd", "startLevel"}, {"mode", "Progress"}, {"number", level}}});
    levels.push_back({"Daily/1 (daily puzzle)", {{"cmd", "startLevel"}, {"mode", "Daily"}, {"number", 1}}});
    std::map<std::string, Worst> worst;
    for (const auto& [picture, start] : levels) {
        SCOPED_TRACE(picture);
        game.Ok(start);
        game.Advance(3);
        PlayOut(game);
        ASSERT_EQ(game.Popups(), Json::array());
        Judge(testing::MeasureContrast(game.driver->session().game()), picture, worst);
        game.Ok({{"cmd", "back"}});
        game.Advance(2);
    }
    PrintWorst("play", worst);
}

// The week's event popup greets a player as the event starts; the back key closes it.
void CloseGreetings(DrivenGame& game) {
    for (int i = 0; i < 3 && !game.Popups().empty(); ++i) {
        game.Ok({{"cmd", "back"}});
        game.Advance(1);
    }
}

// A level-90 player whose offer of that level has run out (or has not come yet) sees it again as
// the level starts, as a fresh showing; then closes it and is home with the offer's button in the
// row.
void BringTheOfferHome(DrivenGame& game) {
    game.EditDocument([&](Json& d) {
        d["specialOfferData"]["offerDataItems"] = Json::array();
        // Today's daily gift taken, so its popup leaves the home screen to be judged.
        d["lastDailyGiftClaimTime"] = Utils::DateTimeToUnixTimeStamp(game.driver->session().clock().Now());
    });
    DrawOnDemand(game);  // the stored game restarted it
    CloseGreetings(game);
    ASSERT_TRUE(game.Tap("PlayButton")) << game.lastError;
    game.Advance(2);
    ASSERT_EQ(game.Popups(), Json::array({"SpecialOfferPopup"}));
    ASSERT_TRUE(game.Tap("SpecialOfferPopup.backButton")) << game.lastError;
    game.Advance(1);
    ASSERT_TRUE(game.Tap("BackButton")) << game.lastError;
    game.Advance(2);
    ASSERT_EQ(game.State()["state"], "Intro");
}

bool Measured(const std::vector<ContrastReading>& readings, const std::string& part) {
    return std::any_of(readings.begin(), readings.end(),
                       [&](const ContrastReading& r) { return r.what.find(part) != std::string::npos; });
}

std::vector<ContrastReading> Within(const std::vector<ContrastReading>& readings, const std::string& part) {
    std::vector<ContrastReading> out;
    for (const ContrastReading& r : readings)
        if (r.what.find(part) != std::string::npos) out.push_back(r);
    return out;
}

TEST(Contrast, TheHomeScreenReadsOnEachOfItsPictures) {
    DrivenGame game(WINDOW);
    game.Ok({{"cmd", "start"}});
    // Every button of the row is up at level 90, the offer's too once the level has started.
    game.Ok({{"cmd", "setDocument"}, {"document", Json::parse(R"({"version":1,
        "inventory":[{"type":1,"amount":90},{"type":2,"amount":98765},{"type":3,"amount":1234567}]})")}});
    game.Advance(2);
    std::map<std::string, Worst> worst;
    // 2026-12-21 is day 20808 since 1970, a multiple of twelve: the next twelve days show the
    // twelve pictures in turn. An offer lasts three days, so it is brought back every third.
    for (int day = 0; day < 12; ++day) {
        const std::string picture = "Progress/" + std::to_string(BackgroundController::mainBgIds[day]);
        SCOPED_TRACE(picture);
        std::ostringstream local;
        local << (day < 11 ? "2026-12-" : "2027-01-") << std::setw(2) << std::setfill('0') << (day < 11 ? 21 + day : 1)
              << "T10:00:00";
        game.Ok({{"cmd", "clock"}, {"local", local.str()}});
        if (day % 3 == 0) BringTheOfferHome(game);
        Game& g = game.driver->session().game();
        g.backgroundController->SetMainBackgroundImmediate();
        game.Advance(1);
        CloseGreetings(game);
        ASSERT_EQ(game.Popups(), Json::array());
        const std::vector<ContrastReading> readings = testing::MeasureContrast(g);
        EXPECT_TRUE(Measured(readings, "SpecialOffer")) << "the offer's button is measured too";
        Judge(readings, picture, worst);
    }
    PrintWorst("home", worst);
}

// Each tutorial's instruction over the dimmed play screen; the swipe's word, in its own colour,
// is measured a second time alone on the same panel, so a few letters in a weak colour cannot
// hide behind the rest of the line.
TEST(Contrast, TheTutorialInstructionsRead) {
    DrivenGame game(WINDOW);
    game.Ok({{"cmd", "start"}});
    DrawOnDemand(game);
    game.Advance(2);
    std::map<std::string, Worst> worst;
    for (int level : {1, 2, 20, 48}) {
        const std::string picture = "tutorial at level " + std::to_string(level);
        SCOPED_TRACE(picture);
        if (level > 1) {
            game.SetLevel(level);
            DrawOnDemand(game);
            ASSERT_TRUE(game.Tap("PlayButton")) << game.lastError;
            game.Advance(2.5);
        }
        Game& g = game.driver->session().game();
        Text& info = *g.playScreen->tutorialUI->infoText;
        ASSERT_TRUE(info.node().activeInHierarchy());
        Judge(Within(testing::MeasureContrast(g), "BoosterTutorialUI"), picture, worst);
        std::smatch marked;
        const std::string line = info.text;
        if (std::regex_search(line, marked, std::regex("<color=[^>]+>[^<]*</color>"))) {
            info.text = marked.str();
            Judge(Within(testing::MeasureContrast(g), "BoosterTutorialUI"), picture + " (its coloured word)", worst);
            info.text = line;
        } else {
            EXPECT_NE(level, 1) << "the swipe tutorial names its word in colour: " << line;
        }
        game.Ok({{"cmd", "back"}});
        game.Advance(1);
    }
    PrintWorst("tutorials", worst);
}

// The shop over the home screen, its prices, bonuses and tags included, and the special offer
// over its level.
TEST(Contrast, TheShopAndTheSpecialOfferRead) {
    DrivenGame game(WINDOW);
    game.Ok({{"cmd", "start"}});
    game.SetLevel(90);
    DrawOnDemand(game);
    CloseGreetings(game);
    std::map<std::string, Worst> worst;
    ASSERT_TRUE(game.Tap("CoinHud")) << game.lastError;
    game.Advance(1);
    ASSERT_EQ(game.Popups(), Json::array({"ShopUI"}));
    Judge(Within(testing::MeasureContrast(game.driver->session().game()), "ShopUI"), "shop", worst);
    ASSERT_TRUE(game.Tap("ShopUI.backButton")) << game.lastError;
    game.Advance(1);
    CloseGreetings(game);  // a rewarded ad may be offered on the way out
    ASSERT_TRUE(game.Tap("PlayButton")) << game.lastError;
    game.Advance(2);
    ASSERT_EQ(game.Popups(), Json::array({"SpecialOfferPopup"}));
    Judge(Within(testing::MeasureContrast(game.driver->session().game()), "SpecialOfferPopup"), "special offer", worst);
    PrintWorst("shop", worst);
}

// A tap on a locked button: its "Unlock at / Level N" at full strength on the label's pill.
TEST(Contrast, ALockedButtonsUnlockLevelReads) {
    DrivenGame game(WINDOW);
    game.Ok({{"cmd", "start"}});
    game.SetLevel(12);
    DrawOnDemand(game);
    std::map<std::string, Worst> worst;
    for (const char* button : {"DailyPuzzleButton", "WeeklyEventButton"}) {
        SCOPED_TRACE(button);
        ASSERT_TRUE(game.Tap(button)) << game.lastError;
        game.Advance(0.4);  // faded in
        const auto readings = Within(testing::MeasureContrast(game.driver->session().game()), "lockedTweenText");
        ASSERT_EQ(readings.size(), 1u);
        Judge(readings, button, worst);
        game.Advance(2);
    }
    PrintWorst("locked", worst);
}

// A progress level's results, the way on and the home button beside it, over the level's picture.
TEST(Contrast, AProgressLevelsResultsRead) {
    DrivenGame game(WINDOW);
    game.Ok({{"cmd", "start"}});
    std::map<std::string, Worst> worst;
    for (int level : {5, 10}) {  // the levels-left line; the set's reward row
        SCOPED_TRACE(level);
        game.SetLevel(level);
        DrawOnDemand(game);
        ASSERT_TRUE(game.Tap("PlayButton")) << game.lastError;
        game.Advance(2);
        game.Ok({{"cmd", "solve"}});
        game.Advance(8);
        ASSERT_EQ(game.State()["state"], "Results");
        const auto readings = Within(testing::MeasureContrast(game.driver->session().game()), "ResultsUI");
        EXPECT_TRUE(Measured(readings, "ResultsUI/home")) << "the home button is measured";
        Judge(readings, "results of level " + std::to_string(level), worst);
    }
    PrintWorst("results", worst);
}

}  // namespace
}  // namespace lexiloop
