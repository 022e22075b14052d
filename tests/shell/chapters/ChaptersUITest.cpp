// The chapters browser reached from the home screen as a player reaches it: the list scrolled
// by the wheel and by dragging, a set opened, an earlier level replayed.
#include <gtest/gtest.h>

#include <string>

#include "app/Game.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/chapters/ChaptersUI.h"
#include "shell/chapters/ChaptersUIItem.h"
#include "shell/chapters/ChaptersUILevelSetItem.h"
#include "shell/chapters/LevelSetDetailUI.h"
#include "shell/intro/IntroSceneController.h"
#include "support/DrivenGame.h"

namespace lexiloop {
namespace {

using testing::DrivenGame;
using Json = DrivenGame::Json;

// The references these two helpers return belong to the running game and are valid as long as it
// is.
Game& TheGame(DrivenGame& g) { return g.driver->session().game(); }
ChaptersUI& Chapters(DrivenGame& g) { return *TheGame(g).popupManager->chaptersUI; }

void OpenChapters(DrivenGame& g) {
    // Other popups may cover the home screen at first. The limit of three keeps a popup that will
    // not close from looping forever; the tap below then reports the problem.
    for (int i = 0; i < 3 && !g.Popups().empty(); ++i) {
        g.Ok({{"cmd", "back"}});
        g.Advance(1);
    }
    ASSERT_TRUE(g.Tap("ChaptersButton")) << g.lastError;
    g.Advance(1);
    ASSERT_EQ(g.Popups(), Json::array({"ChaptersUI"}));
}

// The middle of the viewport of the list on top on the screen.
Vector2 ListMiddle(DrivenGame& g) {
    const PopupManager& popups = *TheGame(g).popupManager;
    // The detail popup opens over the chapters list, so while it is visible its list is the one to
    // scroll.
    const bool detail = popups.IsPopupVisible(*popups.levelSetDetailUI);
    const Node& viewport = detail ? popups.levelSetDetailUI->scrollRect->node() : Chapters(g).scrollRect->node();
    // From the viewport's own coordinates to the world, and then through the canvas camera to the
    // pixel position that the input expects.
    const Vector2 world = viewport.LocalToWorld().Apply(viewport.rectTransform()->rect().center());
    return viewport.GetComponentInParent<Canvas>()->viewCamera().WorldToScreenPoint({world.x, world.y, 0});
}

void Wheel(DrivenGame& g, float steps) {
    Input& input = TheGame(g).engine->input();
    // The pointer is placed over the list first, so that the wheel turn is aimed at it. Positive
    // steps scroll toward the top, negative ones down.
    input.PointerMove(ListMiddle(g));
    input.Wheel(steps);
    g.driver->session().Frame();
}

// Press in the list, move up by `pixels` in small steps, let go.
void DragUp(DrivenGame& g, float pixels) {
    Input& input = TheGame(g).engine->input();
    Vector2 at = ListMiddle(g);
    input.PointerDown(at);
    g.driver->session().Frame();
    // Each step gets its own frame, so the game sees a moving pointer and not one jump: 300 pixels
    // become ten moves of 30. Screen y grows downward, so moving up subtracts.
    for (int i = 0; i < 10; ++i) {
        at.y -= pixels / 10;
        input.PointerMove(at);
        g.driver->session().Frame();
    }
    input.PointerUp(at);
    g.driver->session().Frame();
}

// Searches the rows that exist now. The list builds rows near the view only, so nullptr can also
// mean that the set is scrolled out of sight. A card found here may go back to the pool after
// further scrolling.
const ChaptersUILevelSetItem* Card(DrivenGame& g, int startLevelNo) {
    for (const ChaptersUIItem* row : Chapters(g).items)
        for (const ChaptersUILevelSetItem* card : row->levelSetItems)
            if (card->_levelSetData.startLevelNo == startLevelNo) return card;
    return nullptr;
}

// How far the content has moved up: 0 at the top of the list, growing as it scrolls down.
float ScrolledTo(DrivenGame& g) { return Chapters(g).chapterItemRoot->rectTransform()->anchoredPosition.y; }

TEST(ChaptersUI, APlayerAtLevel300ReplaysLevel3InRepeatModeForNothing) {
    DrivenGame game;
    game.Ok({{"cmd", "start"}});
    game.SetLevel(300);
    OpenChapters(game);
    EXPECT_EQ(game.State()["state"], "Intro");
    // It opens at the player's chapter; the first one is scrolled to with the mouse wheel.
    EXPECT_EQ(Card(game, 1), nullptr);
    // The set that level 300 belongs to starts at level 281.
    ASSERT_NE(Card(game, 281), nullptr);
    EXPECT_FALSE(game.Tap("ChaptersUI.levelSet.1"));
    // More steps than needed: the list stops at its top, as the offset of 0 shows.
    Wheel(game, 30);
    ASSERT_NE(Card(game, 1), nullptr);
    EXPECT_EQ(ScrolledTo(game), 0);

    ASSERT_TRUE(game.Tap("ChaptersUI.levelSet.1")) << game.lastError;
    game.Advance(1);
    ASSERT_EQ(game.Popups(), Json::array({"ChaptersUI", "LevelSetDetailUI"}));
    // Read before the replay, to show afterwards that it earned nothing.
    const int coins = game.Stored("Coin");
    const int wisdom = game.Stored("Wisdom");
    ASSERT_TRUE(game.Tap("LevelSetDetailUI.level.3")) << game.lastError;
    game.Advance(3);
    EXPECT_EQ(game.Popups(), Json::array());
    const Json state = game.State();
    ASSERT_EQ(state["level"]["mode"], "Repeat");
    EXPECT_EQ(state["level"]["number"], 3);
    EXPECT_EQ(game.Count("RepeatLevelStart"), 1);

    game.Ok({{"cmd", "solve"}});
    game.Advance(6);
    ASSERT_TRUE(game.Tap("returnButton")) << game.lastError;
    game.Advance(2);
    EXPECT_EQ(game.State()["state"], "Intro");
    for (const char* type : {"Level", "Coin", "Wisdom"}) {
        SCOPED_TRACE(type);
        // The numbers on the screen have to agree with the stored ones after the return.
        EXPECT_EQ(game.Stored(type), game.Displayed(type));
    }
    // Solving level 3 again does not move the player's progress.
    EXPECT_EQ(game.Stored("Level"), 300);
    EXPECT_EQ(game.Stored("Coin"), coins);
    EXPECT_EQ(game.Stored("Wisdom"), wisdom);
}

TEST(ChaptersUI, TheNextLevelStartsAsProgressAndLaterOnesAreLocked) {
    DrivenGame game;
    game.Ok({{"cmd", "start"}});
    // 31 is the first level of its set, so the sets before it are completely finished and this one
    // has no level done yet.
    game.SetLevel(31);
    OpenChapters(game);
    // Sets of ten: the three finished ones carry medals, the player's is open, later ones locked.
    for (int start : {1, 11, 21, 31, 41}) {
        const ChaptersUILevelSetItem* card = Card(game, start);
        ASSERT_NE(card, nullptr) << start;
        // The player's own set, 31, is neither: it has no medal and no lock.
        EXPECT_EQ(card->medalIcon->activeSelf(), start < 31) << start;
        EXPECT_EQ(card->isLocked, start > 31) << start;
    }
    EXPECT_FALSE(game.Tap("ChaptersUI.levelSet.41")) << "a locked set does not open";
    ASSERT_TRUE(game.Tap("ChaptersUI.levelSet.31")) << game.lastError;
    game.Advance(1);
    EXPECT_FALSE(game.Tap("LevelSetDetailUI.level.32")) << "a locked level does not start";
    ASSERT_TRUE(game.Tap("LevelSetDetailUI.level.31")) << game.lastError;
    game.Advance(3);
    // The player's current level counts as progress; levels before it are repeats.
    EXPECT_EQ(game.State()["level"]["mode"], "Progress");
    EXPECT_EQ(game.State()["level"]["number"], 31);
}

TEST(ChaptersUI, TheListScrollsByDraggingAndBuildsOnlyTheRowsInView) {
    DrivenGame game;
    game.Ok({{"cmd", "start"}});
    game.SetLevel(10);
    OpenChapters(game);
    // Kept small by reusing rows, so the number must not grow with the length of the list.
    const std::size_t opened = Chapters(game).items.size();
    EXPECT_LE(opened, 3u) << "twenty chapters, a few rows in view";
    EXPECT_EQ(ScrolledTo(game), 0);
    ASSERT_NE(Card(game, 1), nullptr);

    // Eight drags of 300 pixels, far enough to push the first row out of view.
    for (int i = 0; i < 8; ++i) DragUp(game, 300);
    EXPECT_GT(ScrolledTo(game), 1000);
    EXPECT_EQ(Card(game, 1), nullptr) << "the first row went back to the pool";
    EXPECT_LE(Chapters(game).items.size(), 3u);
    // The press and release both happen over cards, so this shows that a drag is not taken for a
    // tap.
    EXPECT_EQ(game.Popups(), Json::array({"ChaptersUI"})) << "a drag opens nothing";

    // Back to the top with the wheel, and back home with the back button.
    Wheel(game, 100);
    EXPECT_EQ(ScrolledTo(game), 0);
    ASSERT_TRUE(game.Tap("ChaptersUI.backButton")) << game.lastError;
    game.Advance(1);
    EXPECT_EQ(game.Popups(), Json::array());
    EXPECT_EQ(game.State()["state"], "Intro");
    EXPECT_TRUE(game.Tap("PlayButton")) << "the home screen is back and takes taps";
}

// The week's event greets a player of these levels on the home screen first.
void CloseEventPopups(DrivenGame& game) {
    // At most three rounds, so a popup that stays open cannot hang the test.
    for (int i = 0; i < 3 && !game.Popups().empty(); ++i) {
        game.Ok({{"cmd", "back"}});
        game.Advance(1);
    }
}

TEST(ChaptersUI, APlayerWhoFinishesLevel6400IsToldSoAndCanStillPlay) {
    DrivenGame game;
    game.Ok({{"cmd", "start"}});
    game.SetLevel(6400);
    CloseEventPopups(game);
    ASSERT_TRUE(game.Tap("PlayButton")) << game.lastError;
    game.Advance(3);
    game.Ok({{"cmd", "solve"}});
    game.Advance(8);
    ASSERT_TRUE(game.Tap("rewardClaimButton")) << game.lastError;
    // The claim's flight, then the last level's moment of its own.
    game.Advance(8);
    EXPECT_EQ(game.State()["state"], "Intro");
    EXPECT_EQ(game.Stored("Level"), 6401);
    const IntroSceneController& intro = *TheGame(game).introSceneController;
    EXPECT_TRUE(intro.finishedNotice.IsShown());
    EXPECT_TRUE(intro.finishedNotice.root->activeInHierarchy());
    CloseEventPopups(game);

    ASSERT_TRUE(game.Tap("PlayButton")) << game.lastError << " " << game.Popups().dump();
    game.Advance(1);
    EXPECT_EQ(game.Popups(), Json::array({"ChaptersUI"}));
    EXPECT_EQ(game.Count("ProgressPlayButtonClicked_NoLevels"), 1);
    EXPECT_NE(Card(game, 6351), nullptr) << "it opens at the last chapter";
    ASSERT_TRUE(game.Tap("ChaptersUI.levelSet.6351")) << game.lastError;
    game.Advance(1);
    EXPECT_FALSE(game.Tap("LevelSetDetailUI.level.6400")) << "fifty levels: the last is below the fold";
    Wheel(game, -30);
    ASSERT_TRUE(game.Tap("LevelSetDetailUI.level.6400")) << game.lastError;
    game.Advance(3);
    EXPECT_EQ(game.State()["level"]["mode"], "Repeat");
    EXPECT_EQ(game.State()["level"]["number"], 6400);
}

}  // namespace
}  // namespace lexiloop

namespace lexiloop {
namespace {

TEST(ChaptersUI, ASetOpensWithItsPictureNameAndThePlayersProgressInIt) {
    struct Case {
        int level, set;
        const char* name;
        const char* progress;
        float filled;
    };
    const Case cases[] = {
        {15, 11, "Sunrise", "4 of 10 levels done", 0.4f},
        {15, 1, "Dawn", "All 10 levels done", 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DrivenGame game({{540, 960}});
        game.Ok({{"cmd", "start"}});
        game.SetLevel(c.level);
        OpenChapters(game);
        if (c.set == 1) Wheel(game, 30);
        ASSERT_TRUE(game.Tap("ChaptersUI.levelSet." + std::to_string(c.set))) << game.lastError;
        game.Advance(1);
        const LevelSetDetailUI& detail = *TheGame(game).popupManager->levelSetDetailUI;
        EXPECT_EQ(detail.nameText->text, c.name);
        EXPECT_EQ(detail.chapterText->text, "First Light");
        EXPECT_EQ(detail.progressText->text, c.progress);
        EXPECT_FLOAT_EQ(detail.progressFill->rectTransform()->anchorMax.x, c.filled);
        EXPECT_TRUE(static_cast<bool>(detail.pictureImage->texture)) << "the set's picture is drawn";
        // The levels are still there below it, the player's next one among them.
        if (c.set == 11) {
            EXPECT_TRUE(game.Tap("LevelSetDetailUI.level.15")) << game.lastError;
        }
    }
}

}  // namespace
}  // namespace lexiloop
