/*
 * Plays levels through the play screen with swipes, typed text and button clicks, and checks the
 * game state, the flights and the results screen as engine time passes. Finding a word counts at
 * once, while the tiles, the results and the coin counter follow only when flights land. The waits
 * given to Advance are therefore fitted around the flight times, and changing a duration in the
 * game can move a check to the other side of a landing. ScreenRig carries a PlayRig as its rig
 * member, through which the tests reach the model, the flow and the saved data.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "core/data/DataManager.h"
#include "platform/audio/NullAudio.h"
#include "platform/engine/TextMesh.h"
#include "play/ScreenRig.h"
#include "play/SwipeArea.h"
#include "play/board/BoardItemTween.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "shell/rewards/TweenManager.h"
#include "shop/CoinHud.h"

namespace lexiloop {
namespace {

using testing::ScreenRig;

// Level 1 of the fixtures: STAR, RAT, TAR on the board; ARTS, TSAR, ART extra.
TEST(PlayScreen, WholeLevelPlayedOnTheWheelReachesTheResultsAndTheNextLevel) {
    ScreenRig s;
    s.StartAndShow(GameMode::Progress, 1);
    ASSERT_EQ(s.State(), GameState::Playing);
    EXPECT_EQ(s.screen.gameUI->LevelTitleText->text, "LEVEL\n1");

    s.Swipe("ART");  // extra word: flies to the extra-words button
    // An extra word flies as a single WordTween, whereas a board word sends one BoardItemTween per
    // letter, hence three for RAT below.
    EXPECT_EQ(s.rig.scene().wordTweens.size(), 1u);
    s.Swipe("RAT");
    EXPECT_EQ(s.rig.scene().boardItemTweens.size(), 3u);
    EXPECT_FALSE(s.screen.board->GetBoardItem(3, 2)->revealedGroup->activeSelf()) << "revealed when its letter lands";
    s.Advance(1.0);
    EXPECT_TRUE(s.rig.scene().boardItemTweens.empty());
    EXPECT_TRUE(s.rig.scene().wordTweens.empty());
    EXPECT_TRUE(s.screen.board->GetBoardItem(3, 2)->revealedGroup->activeSelf());

    s.Swipe("STAR");
    s.Swipe("TAR");
    // The third board word completes the level while its letters are still in the air; the results
    // stay closed until they have landed.
    EXPECT_EQ(s.State(), GameState::Complete);
    EXPECT_FALSE(s.screen.resultsUI->node().activeSelf());
    // Six seconds cover the landing, the 1.25 s pause before the results and the time until their
    // button is usable, which is when the state becomes Results.
    s.Advance(6.0);
    ASSERT_EQ(s.State(), GameState::Results);
    EXPECT_FALSE(s.screen.gameContainer->activeSelf());
    EXPECT_EQ(s.screen.resultsUI->titleText->text, "LEVEL 1 COMPLETE");
    EXPECT_EQ(s.screen.resultsUI->playButtonText->text, "LEVEL 2");
    ASSERT_TRUE(s.screen.resultsUI->playButton->IsInteractable());

    s.screen.resultsUI->playButton->Click();
    EXPECT_TRUE(s.rig.Logged("Funnel_NextButtonClick1"));
    EXPECT_FALSE(s.screen.resultsUI->node().activeSelf());
    s.Advance(2.0);
    EXPECT_EQ(s.State(), GameState::Playing);
    EXPECT_EQ(s.rig.model().levelNo, 2);
    EXPECT_TRUE(s.screen.gameContainer->activeSelf());
    EXPECT_EQ(s.screen.gameUI->LevelTitleText->text, "LEVEL\n2");
}

TEST(PlayScreen, LettersLandOneAfterAnotherAndResultsFollowTheLastLanding) {
    ScreenRig s;
    s.StartAndShow(GameMode::Progress, 1);
    s.Swipe("STAR");
    // STAR's fourth letter lands after 0.2 + 3 x 0.08 + 0.4 + 0.05 = 0.89 s, so nothing is left in
    // flight when RAT is timed.
    s.Advance(1.0);
    s.Swipe("RAT");
    // Three letters: the last leaves 2 x 0.08 s late and lands after 0.2 + 0.4 + 0.05 s more.
    const double lastLanding = 0.2 + 2 * 0.08 + 0.4 + 0.05;
    // The last landing is due at 0.81 s, so the checks at 0.76 s and 0.86 s sit on either side of
    // it.
    s.Advance(lastLanding - 0.05);
    EXPECT_FALSE(s.rig.scene().boardItemTweens.empty());
    s.Advance(0.1);
    EXPECT_TRUE(s.rig.scene().boardItemTweens.empty());

    s.Swipe("TAR");
    // TAR also has three letters, so the same landing time holds. The results are due at 0.81 +
    // 1.25 = 2.06 s, and the two checks fall at 2.01 s and 2.11 s.
    s.Advance(lastLanding + 1.2);
    EXPECT_FALSE(s.screen.resultsUI->node().activeSelf()) << "the results open 1.25 s after the landing";
    s.Advance(0.1);
    EXPECT_TRUE(s.screen.resultsUI->node().activeSelf());
    EXPECT_EQ(s.State(), GameState::Complete) << "until the way-on button is usable";
}

TEST(PlayScreen, LeavingTheLevelStopsFlightsWithoutLandingThem) {
    ScreenRig s;
    s.StartAndShow(GameMode::Progress, 1);
    s.Swipe("ART");
    s.Swipe("RAT");
    // The flight lists must be empty as soon as the call returns, with no engine time in between.
    s.rig.flow().BackToIntro();
    EXPECT_TRUE(s.rig.scene().boardItemSequences.empty());
    EXPECT_TRUE(s.rig.scene().boardItemTweens.empty());
    EXPECT_TRUE(s.rig.scene().wordTweens.empty());
    s.Advance(1.0);
    // The second that has passed is longer than the 0.81 s RAT needed to land. The three free
    // tiles are RAT's letters; ART flew as a WordTween and is not counted here.
    EXPECT_EQ(s.engine.pool().freeCount(BoardItemTween::Template()), 3u);
}

TEST(PlayScreen, BackButtonWaitsForTheShowAnimationAndTheFinger) {
    ScreenRig s;
    s.Start(GameMode::Progress, 1);
    ASSERT_EQ(s.State(), GameState::Init);
    s.screen.gameUI->BackButton->Click();
    EXPECT_EQ(s.State(), GameState::Init);

    s.Advance(2.0);
    // This is a reference to the audio's own list, so the lambda below counts sounds played after
    // this line too.
    const auto& played = dynamic_cast<const NullAudio&>(*s.rig.game.platform().audio).PlayedEffects();
    const auto opened = [&] { return std::count(played.begin(), played.end(), "popupOpen"); };
    const auto openedBefore = opened();  // the level's swipe tutorial has its own
    LetterSwipeHandler* first = s.screen.wheel->GetHandlerNotSelected(u'S');
    // The step after the press lets the wheel take up the finger before the button is clicked.
    s.engine.input().PointerDown(s.ScreenOf(first));
    s.engine.Step(Engine::kFixedStep);
    s.screen.gameUI->BackButton->Click();
    EXPECT_EQ(s.State(), GameState::Playing);

    s.engine.input().PointerUp(s.ScreenOf(first));
    s.engine.Step(Engine::kFixedStep);
    // The click made during the press must not have played the sound either, nor be carried out
    // late on release.
    EXPECT_EQ(opened(), openedBefore);
    s.screen.gameUI->BackButton->Click();
    EXPECT_EQ(s.State(), GameState::Intro);
    EXPECT_EQ(opened(), openedBefore + 1);
}

TEST(PlayScreen, TypedWordsGoThroughTheWheelAndEscapeIsTheBackKey) {
    ScreenRig s;
    s.StartAndShow(GameMode::Progress, 1);
    s.engine.input().Text("rat");
    s.engine.Step(Engine::kFixedStep);
    s.engine.input().KeyDown(Key::Return);
    s.engine.Step(Engine::kFixedStep);
    s.engine.input().KeyUp(Key::Return);
    EXPECT_TRUE(s.rig.model().words[1]->found) << "RAT";

    // With no Return the letters stay selected. Escape then leaves the level and drops them,
    // unlike the back button, which is refused while a finger holds a letter.
    s.engine.input().Text("st");
    s.engine.Step(Engine::kFixedStep);
    ASSERT_TRUE(s.screen.wheel->IsSelectionActive());
    s.engine.input().KeyDown(Key::Escape);
    s.engine.Step(Engine::kFixedStep);
    EXPECT_EQ(s.State(), GameState::Intro);
    EXPECT_FALSE(s.screen.wheel->IsSelectionActive());
}

TEST(PlayScreen, DailyPuzzleOpensWithItsFirstCellShownOnlyWhenFresh) {
    ScreenRig s;
    s.StartAndShow(GameMode::Daily, 3);
    EXPECT_EQ(s.screen.gameUI->LevelTitleText->text, "DAILY\nPUZZLE");
    int hints = 0;
    for (const auto& cell : s.rig.model().letters) hints += cell->GetState() == LetterState::Hint;
    EXPECT_EQ(hints, 1);
    EXPECT_EQ(s.rig.model().letters.front()->GetState(), LetterState::Hint);
    EXPECT_TRUE(s.screen.board->GetBoardItem(s.rig.model().letters.front()->position)->hintGroup->activeSelf());

    s.Swipe("TAC");  // an extra word, saved when it lands
    s.Advance(1.0);
    // The saved puzzle comes back with its first cell already hinted, which counts as a shown
    // cell, so set-up adds no other hint.
    s.StartAndShow(GameMode::Daily, 3);
    hints = 0;
    for (const auto& cell : s.rig.model().letters) hints += cell->GetState() == LetterState::Hint;
    EXPECT_EQ(hints, 1) << "the restored hint, no second one";
}

TEST(PlayScreen, CoinsFlyToTheCounterOnScreenWhichCountsThemIn) {
    ScreenRig s;
    s.StartAndShow(GameMode::Progress, 1);
    const int coins = s.rig.data().GetInventoryValue(InventoryType::Coin);
    CoinHud& bar = *s.screen.gameUI->coinHud;
    CoinHud& results = *s.screen.resultsUI->coinHud;
    EXPECT_EQ(bar.coinText->text, std::to_string(coins));
    // Coins fly to the icon of whichever counter is on screen, so this target is compared again
    // once the results are up.
    const Vector3 barCoin = bar.node().Find("Icon")->position();
    EXPECT_EQ(TweenManager::Instance->GetTargetPosition(InventoryType::Coin), barCoin);

    s.Swipe("ART");  // an extra word: one coin, flown in after the level is complete
    for (const char* word : {"RAT", "TAR", "STAR"}) s.Swipe(word);
    // STAR, swiped last, lands after 0.89 s and the results open 1.25 s later, at about 2.14 s, so
    // they are up by now.
    s.Advance(2.5);
    ASSERT_TRUE(s.screen.resultsUI->node().activeSelf());
    const Vector3 resultsCoin = results.node().Find("Icon")->position();
    EXPECT_EQ(TweenManager::Instance->GetTargetPosition(InventoryType::Coin), resultsCoin);
    EXPECT_NEAR((results.node().position() - bar.node().position()).Length(), 0.0f, 1e-3f)
        << "the same place on both screens";
    // The extra second lets the coin earned by ART land, after which the inventory and the results
    // counter must both show one more.
    s.Advance(1.0);
    EXPECT_EQ(s.rig.data().GetInventoryValue(InventoryType::Coin), coins + 1);
    EXPECT_EQ(results.coinText->text, std::to_string(coins + 1));
}

}  // namespace
}  // namespace lexiloop
