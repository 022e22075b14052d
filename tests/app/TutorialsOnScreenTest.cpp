// The tutorial overlay as a player meets it: instruction, hand, the lifted target, and all of it
// taken down again.
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "app/Game.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Input.h"
#include "platform/engine/Sprite.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "play/SwipeArea.h"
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
    // The instruction shows capitals, and the wheel lookup below uses the same capitalised word.
    // The unsigned char cast matters because toupper is undefined for negative char values.
    for (char& c : word) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    EXPECT_EQ(ui().infoText->text, "Swipe the word <color=yellow>" + word + "</color>");
    // Both values are read while the tutorial is up, so they include its lift and raise; the end
    // of the test subtracts those constants to get the resting values.
    const int liftedDisc = game().playScreen->swipeArea->background->sortingOrder;
    const float raisedInfo = ui().infoContainer->anchoredPosition.y;
    ASSERT_NE(ui().tutorialHand, nullptr);

    // A finger on the wheel stops the demonstration; letting go starts it again at the first letter.
    LetterSwipeController& wheel = *game().playScreen->wheel;
    LetterSwipeHandler* first = wheel.GetHandler(static_cast<char16_t>(word[0]));
    // The pointer takes screen coordinates while the letter's node is placed in the world, hence
    // the conversion.
    const Vector2 at = game().engine->mainCamera().WorldToScreenPoint(first->node().position());
    game().engine->input().PointerDown(at);
    g.Advance(0.1);
    EXPECT_EQ(ui().tutorialHand, nullptr);
    game().engine->input().PointerUp(at);
    // Kept short so that the new hand is still within 0.01 of the first letter; a longer step
    // could let it move on along the word.
    g.Advance(0.05);
    ASSERT_NE(ui().tutorialHand, nullptr);
    EXPECT_NEAR(ui().tutorialHand->position().x, first->node().position().x, 0.01);

    g.Ok({{"cmd", "swipe"}, {"letters", word}});
    EXPECT_FALSE(ui().isSwipeTutorialActive);
    EXPECT_FALSE(ui().node().activeInHierarchy());
    EXPECT_EQ(game().playScreen->swipeArea->background->sortingOrder, liftedDisc - BoosterTutorialUI::SWIPE_LIFT);
    EXPECT_EQ(ui().infoContainer->anchoredPosition.y, raisedInfo - BoosterTutorialUI::SWIPE_INFO_RAISE);
    EXPECT_EQ(ui().tutorialHand, nullptr);
}

}  // namespace
}  // namespace lexiloop
