// The weekly events as a player meets them on the real game: the event popup paying a gift
// reached by playing, the next event taking over when the window ends, and an event that ended
// with a gift left unclaimed handing over to the current one once the gift is taken.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/Game.h"
#include "features/weeklyevents/CandyHud.h"
#include "features/weeklyevents/FlowerHud.h"
#include "features/weeklyevents/GemHud.h"
#include "features/weeklyevents/HintUseEventPopup.h"
#include "features/weeklyevents/LevelFinishEventPopup.h"
#include "features/weeklyevents/WeeklyEventButton.h"
#include "features/weeklyevents/WordFindEventPopup.h"
#include "platform/ui/Text.h"
#include "play/PlayScreen.h"
#include "shell/intro/IntroSceneController.h"
#include "shell/popups/PopupManager.h"
#include "support/DrivenGame.h"

namespace lexiloop {
namespace {

using testing::DrivenGame;
using Json = DrivenGame::Json;

void SetInventory(Json& document, int type, int amount) {
    for (auto& entry : document["inventory"])
        if (entry["type"] == type) {
            entry["amount"] = amount;
            return;
        }
    document["inventory"].push_back({{"type", type}, {"amount", amount}});
}

constexpr int FLOWER = 102;

// What the running event's counter on the play screen reads now.
std::string CounterText(DrivenGame& game, const char* counter) {
    PlayScreen& screen = *game.driver->session().game().playScreen;
    EventHud* hud = std::string(counter) == "CandyHud" ? static_cast<EventHud*>(screen.candyHud)
                    : std::string(counter) == "GemHud" ? static_cast<EventHud*>(screen.gemHud)
                                                       : static_cast<EventHud*>(screen.flowerHud);
    return hud->node().activeInHierarchy() ? hud->amountText->text : "hidden";
}


TEST(WeeklyEventScenario, FlowersFromPlayPayTheFirstGiftAndMondayBringsTheNextEvent) {
    DrivenGame game;
    // Monday 21 December: the candy event starts with the first home screen at level 85.
    game.Ok({{"cmd", "clock"}, {"local", "2026-12-21T10:00:00"}});
    game.Ok({{"cmd", "start"}});
    game.SetLevel(85);
    EXPECT_EQ(game.Popups(), Json::array({"WordFindEventPopup"}));
    EXPECT_EQ(game.Count("WeeklyEventStartedFirstTime"), 1);
    ASSERT_TRUE(game.Tap("WordFindEventPopup.backButton")) << game.lastError;
    game.Advance(1);
    // Back on Wednesday morning: the flower event has taken over.
    game.Ok({{"cmd", "pause"}});
    game.Ok({{"cmd", "clock"}, {"local", "2026-12-23T10:00:00"}});
    game.Ok({{"cmd", "resume"}});
    game.Advance(1);
    ASSERT_EQ(game.Popups(), Json::array({"LevelFinishEventPopup"}));
    ASSERT_TRUE(game.Tap("LevelFinishEventPopup.backButton")) << game.lastError;
    game.Advance(1);

    // A flower for each level finished, ten to the first gift; the offer at level 90 is put off.
    ASSERT_TRUE(game.Tap("PlayButton")) << game.lastError;
    for (int flowers = 1; flowers <= 10; ++flowers) {
        SCOPED_TRACE(flowers);
        game.Advance(3);
        if (game.Popups() == Json::array({"SpecialOfferPopup"})) {
            ASSERT_TRUE(game.Tap("SpecialOfferPopup.backButton")) << game.lastError;
            game.Advance(1);
        }
        EXPECT_EQ(CounterText(game, "FlowerHud"), std::to_string(flowers - 1));
        game.Ok({{"cmd", "solve"}});
        game.Advance(2);
        EXPECT_EQ(CounterText(game, "FlowerHud"), std::to_string(flowers)) << "the flower lands on it in view";
        game.Advance(8);
        ASSERT_EQ(game.Stored("Flower"), flowers);
        EXPECT_EQ(game.Displayed("Flower"), flowers) << "the flower has landed on its counter";
        // A level set's last level pays its reward, and the next set's first level follows.
        if (game.Tap("rewardClaimButton")) game.Advance(4);
        else ASSERT_TRUE(game.Tap("playButton")) << game.lastError;
    }
    game.Advance(3);
    ASSERT_TRUE(game.Tap("BackButton")) << game.lastError;
    game.Advance(2);
    // Home again, Wednesday's gift comes first; the event's popup waits for the player's tap.
    ASSERT_EQ(game.Popups(), Json::array({"DailyGiftUI"}));
    game.Ok({{"cmd", "back"}});
    game.Advance(1);
    ASSERT_EQ(game.Popups(), Json::array());

    const int coins = game.Stored("Coin"), hints = game.Stored("Hint"), wisdom = game.Stored("Wisdom");
    ASSERT_TRUE(game.Tap("WeeklyEventButton")) << game.lastError;
    game.Advance(3);
    ASSERT_EQ(game.Popups(), Json::array({"LevelFinishEventPopup"}));
    // Paid as it opened: stored at once, on the counters only when the claim flies it there.
    EXPECT_EQ(game.Stored("Coin"), coins + 25);
    EXPECT_EQ(game.Stored("Hint"), hints + 2);
    EXPECT_EQ(game.Stored("Wisdom"), wisdom + 60);
    EXPECT_EQ(game.Displayed("Coin"), coins);
    EXPECT_EQ(game.Count("LevelFinishEventReward1"), 1);
    game.Ok({{"cmd", "back"}});
    game.Advance(1);
    EXPECT_EQ(game.Popups(), Json::array({"LevelFinishEventPopup"})) << "a gift being paid holds the popup open";
    ASSERT_TRUE(game.Tap("LevelFinishEventPopup.claimButton")) << game.lastError;
    game.Advance(3);
    EXPECT_EQ(game.Displayed("Coin"), coins + 25);
    EXPECT_EQ(game.Displayed("Hint"), hints + 2);
    EXPECT_EQ(game.Displayed("Wisdom"), wisdom + 60);
    ASSERT_TRUE(game.Tap("LevelFinishEventPopup.backButton")) << game.lastError;
    game.Advance(1);
    EXPECT_EQ(game.Popups(), Json::array());

    // The window closed on Friday with the next gift (40 flowers) out of reach; coming back to
    // the game on Monday starts the candy event without a restart.
    game.Ok({{"cmd", "pause"}});
    game.Ok({{"cmd", "clock"}, {"local", "2026-12-28T09:00:00"}});
    game.Ok({{"cmd", "resume"}});
    game.Advance(1);
    EXPECT_EQ(game.Popups(), Json::array({"WordFindEventPopup"}));
    const Json document = game.Ok({{"cmd", "document"}})["document"];
    EXPECT_EQ(document["weeklyEventData"]["eventType"], 2);
    EXPECT_EQ(document["weeklyEventData"]["isCompleted"], false);
    EXPECT_EQ(game.Count("WeeklyEventCompleted"), 2) << "Monday's candy event, then the flower event";
}

TEST(WeeklyEventScenario, AnEventEndedWithAGiftUnclaimedOpensOnceThenGivesWayToTheCurrentOne) {
    DrivenGame game;
    game.Ok({{"cmd", "start"}});
    game.SetLevel(85);
    ASSERT_TRUE(game.Tap("LevelFinishEventPopup.backButton")) << game.lastError;
    game.Advance(1);
    // Twelve flowers by Thursday, the first gift never opened; the player comes back on Saturday.
    game.EditDocument([](Json& d) { SetInventory(d, FLOWER, 12); });
    game.Ok({{"cmd", "clock"}, {"local", "2026-12-26T10:00:00"}});
    game.Ok({{"cmd", "restart"}});
    game.Advance(3);
    // Saturday's daily gift comes first; the back key puts it off, and the ended event follows.
    ASSERT_EQ(game.Popups(), Json::array({"DailyGiftUI"}));
    game.Ok({{"cmd", "back"}});
    game.Advance(1);
    ASSERT_EQ(game.Popups(), Json::array({"LevelFinishEventPopup"}));
    const int coins = game.Stored("Coin");
    EXPECT_EQ(coins, game.Displayed("Coin") + 25) << "the gift left is paid as the popup opens";
    game.Advance(3);
    ASSERT_TRUE(game.Tap("LevelFinishEventPopup.claimButton")) << game.lastError;
    game.Advance(3);
    EXPECT_EQ(game.Displayed("Coin"), coins);
    // Ended, so it closes with ok; there is no play button on an event that is over.
    EXPECT_FALSE(game.Tap("LevelFinishEventPopup.playButton"));
    ASSERT_TRUE(game.Tap("LevelFinishEventPopup.okButton")) << game.lastError;
    game.Advance(2);
    EXPECT_EQ(game.Popups(), Json::array({"HintUseEventPopup"}));
    ASSERT_TRUE(game.Tap("HintUseEventPopup.backButton")) << game.lastError;
    game.Advance(1);

    // The gem event now runs; the next home screen opens only the gift still waiting.
    game.Ok({{"cmd", "restart"}});
    game.Advance(3);
    EXPECT_EQ(game.Popups(), Json::array({"DailyGiftUI"}));
    EXPECT_EQ(game.Ok({{"cmd", "document"}})["document"]["weeklyEventData"]["eventType"], 1);
}

}  // namespace
}  // namespace lexiloop

namespace lexiloop {
namespace {

TEST(WeeklyEventScenario, TheEventCounterOnThePlayScreenShowsTheStoredAmountAfterEachFlight) {
    struct Case {
        const char* day;
        const char* popup;
        const char* counter;
        const char* currency;
        std::function<void(DrivenGame&, int)> collect;
    } cases[] = {
        {"2026-12-21T10:00:00", "WordFindEventPopup", "CandyHud", "Candy",
         [](DrivenGame& g, int piece) {
             const Json board = g.Ok({{"cmd", "board"}});
             g.Ok({{"cmd", "swipe"}, {"letters", board["words"][piece - 1]["word"]}});
         }},
        {"2026-12-25T10:00:00", "HintUseEventPopup", "GemHud", "Gem",
         [](DrivenGame& g, int) { ASSERT_TRUE(g.Tap("HintButton")) << g.lastError; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.counter);
        DrivenGame game;
        game.Ok({{"cmd", "clock"}, {"local", c.day}});
        game.Ok({{"cmd", "start"}});
        game.SetLevel(85);
        ASSERT_TRUE(game.Tap(std::string(c.popup) + ".backButton")) << game.lastError;
        game.Advance(1);
        ASSERT_TRUE(game.Tap("PlayButton")) << game.lastError;
        game.Advance(3);
        EXPECT_EQ(CounterText(game, c.counter), "0");
        for (int piece = 1; piece <= 2; ++piece) {
            c.collect(game, piece);
            game.Advance(2.5);
            EXPECT_EQ(game.Stored(c.currency), piece);
            EXPECT_EQ(CounterText(game, c.counter), std::to_string(piece));
        }
        // A tap on it opens the event's popup over the level.
        ASSERT_TRUE(game.Tap(c.counter)) << game.lastError;
        game.Advance(1);
        EXPECT_EQ(game.Popups(), Json::array({c.popup}));
    }
}

// Each event is named where a player reads about it: its popup, the home button and its reminders.
// (Its counter on the play screen shows the currency and the amount, and opens the popup.)
TEST(WeeklyEventScenario, EachEventIsNamedInItsPopupOnTheHomeButtonAndInItsReminders) {
    const struct {
        const char* day;
        const char* popup;
        const char* title;
        const char* name;
    } cases[] = {
        {"2026-12-21T10:00:00", "WordFindEventPopup", "SWEET WORDS", "Sweet Words"},
        {"2026-12-23T10:00:00", "LevelFinishEventPopup", "FULL BLOOM", "Full Bloom"},
        {"2026-12-25T10:00:00", "HintUseEventPopup", "HIDDEN GEMS", "Hidden Gems"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        DrivenGame game;
        game.Ok({{"cmd", "clock"}, {"local", c.day}});
        game.Ok({{"cmd", "start"}});
        game.SetLevel(85);
        ASSERT_EQ(game.Popups(), Json::array({c.popup}));
        Game& g = game.driver->session().game();
        PopupManager& popups = *g.popupManager;
        const WeeklyEventPopup* popup = std::string(c.popup) == "WordFindEventPopup"
                                            ? static_cast<const WeeklyEventPopup*>(popups.wordFindEventPopup)
                                        : std::string(c.popup) == "LevelFinishEventPopup"
                                            ? static_cast<const WeeklyEventPopup*>(popups.levelFinishEventPopup)
                                            : static_cast<const WeeklyEventPopup*>(popups.hintUseEventPopup);
        EXPECT_EQ(popup->titleText->text, c.title);
        ASSERT_TRUE(game.Tap(std::string(c.popup) + ".backButton")) << game.lastError;
        game.Advance(1);
        EXPECT_EQ(g.introSceneController->weeklyEventButton->unlockedText->text, c.title);

        // The week's reminders name the running event and the two to come.
        std::string titles;
        const Json pending = game.Ok({{"cmd", "notifications"}});
        for (const auto& n : pending["notifications"]) titles += n["title"].get<std::string>() + "\n";
        EXPECT_NE(titles.find(std::string(c.name) + " event is about to finish!"), std::string::npos) << titles;
        for (const char* name : {"Sweet Words", "Full Bloom", "Hidden Gems"})
            EXPECT_NE(titles.find(name), std::string::npos) << name << " in\n" << titles;
    }
}

}  // namespace
}  // namespace lexiloop
