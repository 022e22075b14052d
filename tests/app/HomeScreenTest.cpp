// The home screen's feature buttons as a player meets them on the real game: the daily puzzle's
// countdown and the next puzzle at 14:00 with the screen open, the locked buttons' answer, the
// quest badge, and a layout in which nothing overlaps for every set of buttons and window shape.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "app/Game.h"
#include "features/dailypuzzle/DailyPuzzleButton.h"
#include "features/quests/QuestButton.h"
#include "features/weeklyevents/WeeklyEventButton.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "services/utils/Utils.h"
#include "shell/intro/IntroSceneController.h"
#include "shop/CoinHud.h"
#include "support/DrivenGame.h"

namespace lexiloop {
namespace {

using testing::DrivenGame;
using Json = DrivenGame::Json;

// The reference belongs to the running game; a test that leaves the home screen for a level
// fetches its widgets again when it comes back.
IntroSceneController& Home(DrivenGame& game) { return *game.driver->session().game().introSceneController; }
// A node under an inactive parent counts as hidden even if it is active itself. Null counts as
// hidden too, so an ASSERT_TRUE on Shown also guards the lines that go on to use the pointer.
bool Shown(const Node* node) { return node && node->activeInHierarchy(); }
bool Shown(const Text* text) { return text && Shown(&text->node()); }

TEST(HomeScreen, TheDailyCountdownRunsTo14AndTheNextPuzzleComesWithoutARestart) {
    DrivenGame game;  // its clock starts at 13:59
    game.Ok({{"cmd", "start"}});
    game.SetLevel(13);
    // Puzzle 1 opened at once for the new daily player; started, so its new badge is off.
    game.EditDocument([](Json& d) { d["dailyPuzzleData"]["isStarted"] = true; });
    ASSERT_EQ(game.State()["state"], "Intro");
    DailyPuzzleButton& daily = *Home(game).dailyPuzzleButton;
    ASSERT_EQ(game.Ok({{"cmd", "document"}})["document"]["dailyPuzzleData"]["puzzleLevel"], 1);
    ASSERT_TRUE(Shown(daily.timeArea));
    // Only hours and minutes are fixed: less than a minute is left, but the start and the level
    // change may already have used some of its seconds.
    EXPECT_EQ(daily.timeText->text.substr(0, 6), "00:00:");
    const std::string early = daily.timeText->text;
    game.Advance(20);
    // Comparing the texts compares the times, because each field is padded to two digits:
    // "00:00:35" sorts before "00:00:55".
    EXPECT_LT(daily.timeText->text, early) << "the countdown falls";
    EXPECT_FALSE(Shown(daily.dailyPuzzleNewBadge));

    // Together with the 20 seconds above this makes 65 from 13:59:00, so the clock is at least
    // five seconds past the hour.
    game.Advance(45);  // past 14:00, the screen still open
    EXPECT_FALSE(Shown(daily.timeArea));
    EXPECT_TRUE(Shown(daily.dailyPuzzleNewBadge));
    const Json puzzle = game.Ok({{"cmd", "document"}})["document"]["dailyPuzzleData"];
    EXPECT_EQ(puzzle["puzzleLevel"], 2);
    EXPECT_EQ(puzzle["isStarted"], false);
    ASSERT_TRUE(game.Tap("DailyPuzzleButton")) << game.lastError;
    game.Advance(2);
    const Json state = game.State();
    EXPECT_EQ(state["level"]["mode"], "Daily");
    EXPECT_EQ(state["level"]["number"], 2);
}

TEST(HomeScreen, ALockedButtonSaysWhenItUnlocksAndOpensNothing) {
    struct Case {
        const char* button;
        int level;
        const char* says;
    };
    // Each level is one short of the level the button names, the last at which it must still be
    // locked.
    for (const Case& c : {Case{"DailyPuzzleButton", 12, "Unlock at\nLevel 13"},
                          Case{"WeeklyEventButton", 84, "Unlock at\nLevel 85"}}) {
        SCOPED_TRACE(c.button);
        DrivenGame game;
        game.Ok({{"cmd", "start"}});
        game.SetLevel(c.level);
        // The two buttons are different types with differently named fields, so their widgets are
        // picked here once and the checks below serve both.
        const bool daily = std::string(c.button) == "DailyPuzzleButton";
        IntroSceneController& home = Home(game);
        Text* lockedText = daily ? home.dailyPuzzleButton->lockedText : home.weeklyEventButton->lockedText;
        Text* tweenText = daily ? home.dailyPuzzleButton->lockedTweenText : home.weeklyEventButton->lockedTweenText;
        Node* lock = daily ? home.dailyPuzzleButton->dailyPuzzleLockedBadge : home.weeklyEventButton->LockedBadge;
        ASSERT_TRUE(Shown(lock));
        ASSERT_TRUE(Shown(lockedText));
        // Taken before the tap and compared whole afterwards, so one extra event of whatever name
        // fails the test.
        const auto events = game.EventNames();

        ASSERT_TRUE(game.Tap(c.button)) << game.lastError;
        // Early enough to catch the message while it shows. It takes the place of the standing
        // locked text, which is back by the check 1.8 seconds after the tap.
        game.Advance(0.3);
        EXPECT_TRUE(Shown(tweenText));
        EXPECT_EQ(tweenText->text, c.says);
        EXPECT_FALSE(Shown(lockedText));
        EXPECT_EQ(game.Popups(), Json::array());
        EXPECT_EQ(game.State()["state"], "Intro");
        EXPECT_EQ(game.EventNames(), events) << "no level start, no popup logged";
        game.Advance(1.5);  // faded in and out again
        EXPECT_FALSE(Shown(tweenText));
        EXPECT_TRUE(Shown(lockedText));
    }
}

TEST(HomeScreen, TheWeeklyEventButtonShowsTheRunningEventAndItsTimeLeft) {
    DrivenGame game;  // Wednesday 2026-12-23 13:59: the flowers' event runs to Friday 00:00
    game.Ok({{"cmd", "start"}});
    game.SetLevel(85);
    ASSERT_TRUE(game.Tap("LevelFinishEventPopup.backButton")) << game.lastError;  // its start greets the player
    game.Advance(1);
    WeeklyEventButton& event = *Home(game).weeklyEventButton;
    EXPECT_EQ(event.unlockedText->text, "FULL BLOOM");
    EXPECT_TRUE(Shown(event.unlockedText));
    EXPECT_FALSE(Shown(event.LockedBadge));
    ASSERT_TRUE(Shown(event.timeArea));
    EXPECT_EQ(event.timeText->text, "1 day 10 hrs");
    game.Ok({{"cmd", "clock"}, {"local", "2026-12-24T23:00:00"}});
    game.Advance(1);
    EXPECT_EQ(event.timeText->text.substr(0, 3), "00:");
}

TEST(HomeScreen, AnEventThatEndsWithTheScreenOpenOpensItsPopupAndGivesWayToTheNext) {
    DrivenGame game;
    game.Ok({{"cmd", "start"}});
    game.SetLevel(85);
    ASSERT_TRUE(game.Tap("LevelFinishEventPopup.backButton")) << game.lastError;
    game.Advance(1);
    // The flowers' event runs out at Friday 00:00 while the player looks at the home screen.
    game.Ok({{"cmd", "clock"}, {"local", "2026-12-24T23:59:57"}});
    game.Advance(1);
    WeeklyEventButton& event = *Home(game).weeklyEventButton;
    EXPECT_EQ(event.timeText->text.substr(0, 7), "00:00:0");
    game.Advance(4);
    ASSERT_EQ(game.Popups(), Json::array({"LevelFinishEventPopup"}));
    EXPECT_FALSE(Shown(event.timeArea));
    ASSERT_TRUE(game.Tap("LevelFinishEventPopup.backButton")) << game.lastError;
    game.Advance(1);
    EXPECT_EQ(event.unlockedText->text, "HIDDEN GEMS");
    ASSERT_TRUE(Shown(event.timeArea));
    EXPECT_EQ(event.timeText->text, "2 days 23 hrs");
}

// Gives -1 when the saved game holds no quest with this id, so a missing quest fails the
// comparison with a real state instead of passing for one.
int QuestState(const Json& document, int id) {
    for (const auto& quest : document["questsData"]["quests"])
        if (quest["id"] == id) return quest["state"];
    return -1;
}

TEST(HomeScreen, TheQuestBadgeCountsTheQuestsReadyToClaim) {
    DrivenGame game;
    game.Ok({{"cmd", "start"}});
    game.SetLevel(61);
    // "Word Finder I" one word short of its 100.
    game.EditDocument([](Json& d) {
        for (auto& quest : d["questsData"]["quests"])
            if (quest["id"] == 101) quest["progress"] = 99, quest["state"] = 1;
    });
    QuestButton* quests = Home(game).questButton;
    const bool claimableBefore = Shown(quests->Badge);
    ASSERT_FALSE(claimableBefore) << "nothing to claim yet: " << quests->badgeText->text;

    ASSERT_TRUE(game.Tap("PlayButton")) << game.lastError;
    game.Advance(2);
    game.Ok({{"cmd", "solve"}});
    game.Advance(8);
    // The quest stood at 99 with state 1; the words of one solved level carry it over 100 and its
    // state to 2, the one the badge counts.
    ASSERT_EQ(QuestState(game.Ok({{"cmd", "document"}})["document"], 101), 2);
    ASSERT_TRUE(game.Tap("playButton")) << game.lastError;  // on to the next level, and home from there
    game.Advance(2);
    ASSERT_TRUE(game.Tap("BackButton")) << game.lastError;
    game.Advance(2);
    ASSERT_EQ(game.State()["state"], "Intro");
    // Fetched again because the game has been through two levels since the pointer was first
    // taken.
    quests = Home(game).questButton;
    ASSERT_TRUE(Shown(quests->Badge));
    // The number is read, not fixed in advance, since the same level may have completed other
    // quests as well. The checks after the claim work from it.
    const int count = std::stoi(quests->badgeText->text);
    EXPECT_GE(count, 1);

    ASSERT_TRUE(game.Tap("QuestButton")) << game.lastError;
    game.Advance(1);
    ASSERT_TRUE(game.Tap("QuestPopup.items.0.claimButton")) << game.lastError;
    // One claim takes one off the count: a badge at 1 disappears, a badge at 3 stays and reads 2.
    EXPECT_EQ(Shown(quests->Badge), count > 1);
    if (count > 1) {
        EXPECT_EQ(quests->badgeText->text, std::to_string(count - 1));
    }
}

// A widget's box on screen: its own rectangle and those of everything drawn under it.
struct Box {
    // Starts inside out, so the first corner added sets all four sides. A box to which nothing was
    // added stays that way and overlaps nothing.
    float left = 1e9f, bottom = 1e9f, right = -1e9f, top = -1e9f;
    std::string name;
    // Two opposite corners are enough for a node that is not rotated. Taking both the minimum and
    // the maximum of each keeps the sides in order even if a scale is negative.
    void AddRect(const Node& node) {
        const RectTransform::Rect r = node.rectTransform()->rect();
        for (Vector2 corner : {Vector2{r.x, r.y}, Vector2{r.x + r.width, r.y + r.height}}) {
            const Vector2 p = node.LocalToWorld().Apply(corner);
            left = std::min(left, p.x), right = std::max(right, p.x);
            bottom = std::min(bottom, p.y), top = std::max(top, p.y);
        }
    }
    // A node without a graphic adds no area of its own, but its children are still visited. An
    // inactive child is left out with everything below it; checking activeSelf is enough because
    // the caller has already found the top node shown.
    void Add(const Node& node) {
        if (node.rectTransform() && node.GetComponent<Graphic>()) AddRect(node);
        for (size_t i = 0; i < node.childCount(); ++i)
            if (node.child(i)->activeSelf()) Add(*node.child(i));
    }
    std::string Text() const {
        return "(" + std::to_string(left) + ", " + std::to_string(bottom) + ")-(" + std::to_string(right) + ", " +
               std::to_string(top) + ")";
    }
    // Strict comparisons let neighbours touch: a box that ends at 100 and one that begins at 100
    // do not overlap.
    bool Overlaps(const Box& o) const { return left < o.right && o.left < right && bottom < o.top && o.bottom < top; }
    bool Inside(const Box& o) const { return left >= o.left && right <= o.right && bottom >= o.bottom && top <= o.top; }
};

// The parameter is the window's width and height, handed to the game when it is built.
class HomeLayout : public ::testing::TestWithParam<std::pair<int, int>> {};

// The least a long label may shrink to (canvas units): 11 pixels in a 540 x 960 window.
constexpr float MIN_LABEL_FONT = 22;

TEST_P(HomeLayout, NoTwoWidgetsOverlapWhicheverButtonsShow) {
    struct Case {
        int level;
        bool offer;
        int buttons;  // in the row
        int coins = 0;  // 0: as the game has them
    };
    DrivenGame game(GetParam(), 0, std::nullopt, false, {}, false);
    game.Ok({{"cmd", "start"}});
    for (const Case& c : {Case{2, false, 3}, Case{13, true, 4}, Case{50, false, 4, 9'999'999}, Case{85, true, 5},
                          Case{1500, false, 4, 123'456'789}, Case{6401, true, 5, 2'147'483'647}}) {
        SCOPED_TRACE("level " + std::to_string(c.level) + (c.offer ? " with an offer" : "") + ", coins " +
                     std::to_string(c.coins));
        game.SetLevel(c.level);
        game.EditDocument([&](Json& d) {
            if (c.coins > 0)
                for (auto& entry : d["inventory"])
                    if (entry["type"] == 2) entry["amount"] = c.coins;
            d["specialOfferData"]["offerDataItems"] = Json::array();
            if (c.offer) {
                const int now = Utils::DateTimeToUnixTimeStamp(game.driver->session().clock().Now());
                d["specialOfferData"]["offerDataItems"].push_back(
                    {{"productId", "special_pack1"}, {"beginTime", now}, {"purchaseAmount", 0}, {"shownAmount", 1}});
            }
        });
        game.Advance(0.5);
        IntroSceneController& home = Home(game);
        ASSERT_TRUE(home.isShown);
        std::vector<Box> boxes;
        int inRow = 0;
        auto add = [&](const Node* node, const std::string& name) {
            if (!Shown(node)) return;
            Box box;
            box.name = name;
            box.Add(*node);
            boxes.push_back(box);
        };
        for (auto [button, name] : {std::pair{home.DailyPuzzleButton, "daily"}, std::pair{home.WeeklyEventButton, "event"},
                                    std::pair{home.ChaptersButton, "chapters"}, std::pair{home.QuestButton, "quests"},
                                    std::pair{home.SpecialOfferButton, "offer"}}) {
            inRow += Shown(&button->node());
            add(&button->node(), name);
            // Every label a one-line pill, at a size that still reads.
            for (const char* part : {"label", "lockedText"}) {
                const Node* label = button->node().Find(part);
                if (!Shown(label)) continue;
                const auto& text = *label->GetComponent<lexiloop::Text>();
                EXPECT_EQ(text.LayoutLines(game.driver->session().game().engine->textMetrics()).size(), 1u)
                    << name << ": \"" << text.text << "\"";
                EXPECT_GE(text.fontSize, MIN_LABEL_FONT) << name << ": \"" << text.text << "\"";
            }
        }
        EXPECT_EQ(inRow, c.buttons);
        add(&home.SettingsButton->node(), "settings");
        add(&home.PlayButton->node(), "play");
        add(&home.CoinHud->node(), "coins");
        add(home.IntroUI->Find("Title"), "title");
        add(home.IntroUI->Find("WisdomChip"), "wisdom");
        add(home.finishedNotice.root, "finished notice");
        Box screen;
        screen.AddRect(*home.IntroUI);
        for (size_t i = 0; i < boxes.size(); ++i) {
            // Whole rectangles count, a text's too, so a figure's box that overhangs its chip shows.
            EXPECT_TRUE(boxes[i].Inside(screen)) << boxes[i].name << " runs off the screen: " << boxes[i].Text() << " on "
                                                 << screen.Text();
            for (size_t j = i + 1; j < boxes.size(); ++j)
                EXPECT_FALSE(boxes[i].Overlaps(boxes[j]))
                    << boxes[i].name << " " << boxes[i].Text() << " overlaps " << boxes[j].name << " " << boxes[j].Text();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, HomeLayout,
                         ::testing::Values(std::pair{540, 960}, std::pair{1280, 720}, std::pair{1920, 1080},
                                           std::pair{2160, 3840}),
                         [](const auto& info) {
                             // Gives names such as 540x960; GoogleTest does not accept punctuation
                             // in them, which rules out a comma or a dash between the numbers.
                             return std::to_string(info.param.first) + "x" + std::to_string(info.param.second);
                         });

}  // namespace
}  // namespace lexiloop
