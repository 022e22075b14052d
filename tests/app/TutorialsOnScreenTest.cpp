// The tutorial overlay as a player meets it: instruction, hand, the lifted target, and all of it
// taken down again.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "app/Game.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Input.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/Node.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "play/GameSceneController.h"
#include "play/PlayScreen.h"
#include "play/SwipeArea.h"
#include "play/board/BoardController.h"
#include "play/board/BoardItem.h"
#include "play/wheel/LetterSwipeController.h"
#include "play/wheel/LetterSwipeHandler.h"
#include "shell/tutorials/BoosterTutorialUI.h"
#include "support/DrivenGame.h"

namespace lexiloop {
namespace {

using testing::DrivenGame;

// Each test gets a fresh game, because gtest builds a new fixture object for every TEST_F. The two
// accessors look the game and the overlay up through the driver on each call, so a test holds no
// stale reference to them.
class TutorialsOnScreen : public ::testing::Test {
protected:
    Game& game() { return g.driver->session().game(); }
    BoosterTutorialUI& ui() { return *game().playScreen->tutorialUI; }
    // Call this from the home screen, where PlayButton can be tapped. A failed ASSERT here returns
    // only from this helper and the test body carries on, so later failures may just follow from
    // this one. The 2.5 seconds let the level come in and its tutorial begin.
    void OpenLevel(int level) {
        g.SetLevel(level);
        ASSERT_TRUE(g.Tap("PlayButton")) << g.lastError;
        g.Advance(2.5);
    }
    DrivenGame g;
};

TEST_F(TutorialsOnScreen, ABoosterTutorialLiftsItsButtonAboveTheOverlayUntilPressed) {
    g.Ok({{"cmd", "start"}});
    OpenLevel(2);
    // The same node is moved between parents, so this one pointer serves to check both the lift
    // and the return.
    Node* hint = game().gameSceneController->HintButton;
    ASSERT_TRUE(ui().node().activeInHierarchy());
    EXPECT_EQ(ui().infoText->text, "Use a hint to reveal a letter!");
    EXPECT_EQ(hint->parent(), ui().tutorialMiddleRightButtonRoot);
    EXPECT_NE(ui().tutorialHand, nullptr);
    ASSERT_TRUE(g.Tap("HintButton")) << "on top of the overlay: " << g.lastError;
    EXPECT_FALSE(ui().node().activeInHierarchy());
    EXPECT_EQ(hint->parent(), ui().middleRightButtonRoot);
    EXPECT_EQ(ui().tutorialHand, nullptr);
    EXPECT_TRUE(g.Tap("ShuffleButton")) << g.lastError;
}

TEST_F(TutorialsOnScreen, LeavingTheLevelTakesTheTutorialDownAndItShowsAgainNextTime) {
    g.Ok({{"cmd", "start"}});
    OpenLevel(20);
    ASSERT_EQ(g.Count("TutorialStartDart"), 1);
    EXPECT_EQ(ui().infoText->text, "Use a dart to select a tile to reveal!");
    g.Ok({{"cmd", "back"}});
    g.Advance(1);
    EXPECT_EQ(g.State()["state"], "Intro");
    EXPECT_FALSE(ui().node().activeInHierarchy()) << "no overlay over the home screen";
    EXPECT_EQ(game().gameSceneController->DartButton->parent(), ui().middleLeftButtonRoot);
    // Leaving is not completing: the complete count stays at 0, and that is why entering the level
    // again raises the start count to 2.
    EXPECT_EQ(g.Count("TutorialCompleteDart"), 0);
    ASSERT_TRUE(g.Tap("PlayButton")) << g.lastError;
    g.Advance(2.5);
    EXPECT_EQ(g.Count("TutorialStartDart"), 2);
    ASSERT_TRUE(g.Tap("DartButton")) << g.lastError;
    EXPECT_EQ(g.Count("TutorialCompleteDart"), 1);
}

TEST_F(TutorialsOnScreen, TheSwipeHandTracesTheFirstWordAndPausesWhileTheFingerIsDown) {
    ASSERT_EQ(g.Ok({{"cmd", "start"}})["state"], "Playing");
    g.Advance(2);
    ASSERT_TRUE(ui().isSwipeTutorialActive);
    std::string word = g.Ok({{"cmd", "board"}})["words"][0]["word"];
    for (char& c : word) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    EXPECT_EQ(ui().infoText->text, "Swipe the word <color=yellow>" + word + "</color>");
    const int liftedDisc = game().playScreen->swipeArea->background->sortingOrder;
    ASSERT_NE(ui().tutorialHand, nullptr);

    // A finger on the wheel stops the demonstration; letting go starts it again at the first letter.
    LetterSwipeController& wheel = *game().playScreen->wheel;
    LetterSwipeHandler* first = wheel.GetHandler(static_cast<char16_t>(word[0]));
    const Vector2 at = game().engine->mainCamera().WorldToScreenPoint(first->node().position());
    game().engine->input().PointerDown(at);
    g.Advance(0.1);
    EXPECT_EQ(ui().tutorialHand, nullptr);
    game().engine->input().PointerUp(at);
    g.Advance(0.05);
    ASSERT_NE(ui().tutorialHand, nullptr);
    EXPECT_NEAR(ui().tutorialHand->position().x, first->node().position().x, 0.01);

    g.Ok({{"cmd", "swipe"}, {"letters", word}});
    EXPECT_FALSE(ui().isSwipeTutorialActive);
    EXPECT_FALSE(ui().node().activeInHierarchy());
    EXPECT_EQ(game().playScreen->swipeArea->background->sortingOrder, liftedDisc - BoosterTutorialUI::SWIPE_LIFT);
    EXPECT_EQ(ui().tutorialHand, nullptr);
}

// A rectangle in scene units.
struct Box {
    float minX, minY, maxX, maxY;
    bool Overlaps(const Box& o) const { return minX < o.maxX && o.minX < maxX && minY < o.maxY && o.minY < maxY; }
    bool Inside(const Box& o) const { return minX >= o.minX && maxX <= o.maxX && minY >= o.minY && maxY <= o.maxY; }
};

std::ostream& operator<<(std::ostream& out, const Box& b) {
    return out << "(" << b.minX << ", " << b.minY << ")-(" << b.maxX << ", " << b.maxY << ")";
}

Box SceneBox(const Node& node, Vector2 min, Vector2 max) {
    const Affine2 m = node.LocalToWorld();
    Box box{1e30f, 1e30f, -1e30f, -1e30f};
    for (Vector2 corner : {min, Vector2{max.x, min.y}, max, Vector2{min.x, max.y}}) {
        const Vector2 p = m.Apply(corner);
        box = {std::min(box.minX, p.x), std::min(box.minY, p.y), std::max(box.maxX, p.x), std::max(box.maxY, p.y)};
    }
    return box;
}
Box SpriteBox(const Sprite& sprite) { return SceneBox(sprite.node(), sprite.size * -0.5f, sprite.size * 0.5f); }
Box RectBox(const RectTransform& rect) {
    const RectTransform::Rect r = rect.rect();
    return SceneBox(rect.node(), {r.x, r.y}, {r.x + r.width, r.y + r.height});
}

// The instruction of each tutorial, in windows of every shape, on screen and clear of each tile, of
// what the hand points at (the wheel or the lifted button) and of the hand itself.
TEST(TutorialInstruction, CoversNeitherTheBoardNorWhatItPointsAtInAnyWindowShape) {
    for (const auto& window : std::vector<std::pair<int, int>>{{540, 960}, {1080, 1920}, {1280, 720}, {500, 1100}, {1000, 1000}}) {
        DrivenGame g(window, 0, std::nullopt, false, {}, /*draw*/ false);
        g.Ok({{"cmd", "start"}});
        g.Advance(2);
        for (int level : {1, 2, 20, 48}) {
            SCOPED_TRACE(std::to_string(window.first) + "x" + std::to_string(window.second) + ", level " + std::to_string(level));
            if (level > 1) {
                g.SetLevel(level);  // a restart: the game is built anew
                ASSERT_TRUE(g.Tap("PlayButton")) << g.lastError;
                g.Advance(2.5);
            }
            Game& game = g.driver->session().game();
            BoosterTutorialUI& ui = *game.playScreen->tutorialUI;
            GameSceneController& scene = *game.gameSceneController;
            Node* target = level == 2 ? scene.HintButton : level == 20 ? scene.DartButton : level == 48 ? scene.MultipleHintButton : nullptr;
            ASSERT_TRUE(ui.node().activeInHierarchy());
            const Box info = RectBox(*ui.infoContainer);
            const Camera& camera = game.engine->mainCamera();
            const Vector3 low = camera.ScreenToWorldPoint({0, static_cast<float>(window.second)});
            const Vector3 high = camera.ScreenToWorldPoint({static_cast<float>(window.first), 0});
            const Box screen{std::min(low.x, high.x), std::min(low.y, high.y), std::max(low.x, high.x), std::max(low.y, high.y)};
            EXPECT_TRUE(info.Inside(screen)) << info << " on a screen of " << screen;
            std::vector<std::pair<std::string, Box>> clear;
            for (BoardItem* item : game.playScreen->board->GetBoardItems()) clear.push_back({"a tile", SpriteBox(*item->hiddenTile)});
            ASSERT_FALSE(clear.empty());
            if (target) {
                clear.push_back({"the button", RectBox(*target->rectTransform())});
            } else {
                clear.push_back({"the wheel", SpriteBox(*game.playScreen->swipeArea->background)});
            }
            ASSERT_NE(ui.tutorialHand, nullptr);
            clear.push_back({"the hand", SpriteBox(*ui.tutorialHand->Find("Picture")->GetComponent<Sprite>())});
            for (const auto& [what, box] : clear) EXPECT_FALSE(info.Overlaps(box)) << "covers " << what << " " << box << ": " << info;
            g.Ok({{"cmd", "back"}});
            g.Advance(1);
        }
    }
}

}  // namespace
}  // namespace lexiloop
