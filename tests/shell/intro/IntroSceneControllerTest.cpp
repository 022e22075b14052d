/*
 * Runs the home screen inside a full game rig and checks its button labels and locks, its
 * listeners, its first animation frame and the coin counter. Level and inventory values are
 * written before the screen is shown, and the outcome is then read from the flow's state, the
 * event log and the popup manager. The controller, the popups and the tweens are reached through
 * static Instance pointers, so a rig is built before they are used. Tests that loop over cases
 * build a new rig in each pass, so that no popup or button state carries over.
 */
#include <gtest/gtest.h>

#include "core/data/QuestState.h"
#include "core/flow/GameConfig.h"
#include "features/quests/QuestManager.h"
#include "play/PlayRig.h"
#include "play/ScreenRig.h"
#include "platform/engine/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "shell/intro/IntroSceneController.h"
#include "shell/chapters/ChaptersUI.h"
#include "shell/popups/PopupManager.h"
#include "shell/rewards/TweenManager.h"
#include "shell/rewards/WisdomView.h"
#include "shop/CoinHud.h"

namespace lexiloop {
namespace {

using testing::PlayRig;

// Reads Instance on each call and keeps no reference, because a loop that builds one rig per case
// would otherwise hold on to the controller of a rig already destroyed.
IntroSceneController& Intro() { return *IntroSceneController::Instance; }

// The two cases sit on either side of the limit: MAX_LEVEL still starts a level, MAX_LEVEL + 1
// opens the chapters. The number in the first label is a literal, so a change to MAX_LEVEL has to
// be made there too.
TEST(IntroSceneController, PlayStartsTheCurrentLevelUpToTheLastOne) {
    struct Case {
        int level;
        bool starts;
        const char* event;
        const char* label;
    };
    // Past the last level the button leads to the chapters, which cover the home screen.
    const Case cases[] = {
        {GameConfig::MAX_LEVEL, true, "ProgressPlayButtonClicked", "LEVEL 6400"},
        {GameConfig::MAX_LEVEL + 1, false, "ProgressPlayButtonClicked_NoLevels", "REPLAY"},
    };
    for (const Case& c : cases) {
        PlayRig rig;
        rig.SetInventory(InventoryType::Level, c.level);
        rig.flow().ShowIntro();
        // The weekly event popup that opens with the first home screen at this level goes first.
        PopupManager::Instance->HideAllPopups([] {});
        // One second lets the hide begun above run out, so the popup check after the click sees
        // only what the click opened.
        rig.game.engine->Advance(1);
        EXPECT_EQ(Intro().PlayButtonText->text, c.label);
        EXPECT_EQ(Intro().finishedNotice.IsShown(), !c.starts) << c.level;
        Intro().PlayButton->Click();
        EXPECT_TRUE(rig.Logged(c.event)) << c.level;
        // False in both cases, by two routes: a started level leaves the home screen, while the
        // chapters popup hides it.
        EXPECT_EQ(Intro().isShown, false) << c.level;
        // Only a level start locks the button. When the chapters open instead it stays live, since
        // the flow has not left the home screen.
        EXPECT_EQ(Intro().PlayButton->interactable, !c.starts) << c.level;
        EXPECT_EQ(PopupManager::Instance->IsPopupVisible(*PopupManager::Instance->chaptersUI), !c.starts) << c.level;
        if (c.starts) {
            // ASSERT ends the test on a null model, which the next two lines would dereference.
            ASSERT_NE(rig.flow().GetLevelModel(), nullptr);
            EXPECT_EQ(rig.flow().GetLevelModel()->levelNo, c.level);
            EXPECT_EQ(rig.flow().GetLevelModel()->gameMode, GameMode::Progress);
        } else {
            EXPECT_EQ(rig.flow().GetLevelModel(), nullptr);
        }
    }
}

// With every quest but the first claimed, visibility hangs on that one state and the level. The
// locked case uses an active quest one level below the unlock, so the level alone must keep the
// button hidden.
TEST(IntroSceneController, TheQuestButtonShowsOnlyWithQuestsToFollowOrClaim) {
    struct Case {
        const char* name;
        int level;
        QuestState first;   // the first quest's state; every other quest is claimed
        bool shown;
    };
    const Case cases[] = {
        {"feature locked", GameConfig::QUEST_UNLOCK_LEVEL - 1, QuestState::Active, false},
        {"an active quest", GameConfig::QUEST_UNLOCK_LEVEL, QuestState::Active, true},
        {"a quest to claim", GameConfig::QUEST_UNLOCK_LEVEL, QuestState::Complete, true},
        {"everything claimed", GameConfig::QUEST_UNLOCK_LEVEL, QuestState::Claimed, false},
    };
    for (const Case& c : cases) {
        PlayRig rig;
        rig.SetInventory(InventoryType::Level, c.level);
        auto quests = QuestManager::Instance->GetQuestDataCollection();
        // Calling front() on an empty container is undefined, so an empty collection has to end
        // the test here.
        ASSERT_FALSE(quests->quests.empty());
        // The states have to be in place before ShowIntro, because the button is checked straight
        // after it with no frame in between.
        for (QuestData& quest : quests->quests) quest.state = QuestState::Claimed;
        quests->quests.front().state = c.first;
        rig.flow().ShowIntro();
        EXPECT_EQ(Intro().QuestButton->node().activeSelf(), c.shown) << c.name;
    }
}

// Calls the click handler directly, without showing the screen, so the result does not depend on
// whether the button is visible or interactable.
TEST(IntroSceneController, TheWeeklyEventButtonIsCountedOnlyOnceTheFeatureIsUnlocked) {
    for (const int level : {GameConfig::WEEKLY_EVENT_UNLOCK_LEVEL - 1, GameConfig::WEEKLY_EVENT_UNLOCK_LEVEL}) {
        PlayRig rig;
        rig.SetInventory(InventoryType::Level, level);
        // No event has run yet: the button opens nothing, but an unlocked tap is counted.
        Intro().OnWeeklyEventButtonClick();
        // The expected value is worked out from the level: false one below the unlock level, true
        // exactly at it.
        EXPECT_EQ(rig.Logged("WeeklyEventButtonClicked"), level >= GameConfig::WEEKLY_EVENT_UNLOCK_LEVEL) << level;
        EXPECT_FALSE(PopupManager::Instance->IsAnyPopupVisible()) << level;
    }
}

TEST(IntroSceneController, ALevelStartLocksTheLevelButtonsUntilTheScreenIsShownAgain) {
    PlayRig rig;
    rig.SetInventory(InventoryType::Level, 12);
    rig.flow().ShowIntro();
    Intro().PlayButton->Click();
    for (Button* b : {Intro().PlayButton, Intro().SettingsButton, Intro().DailyPuzzleButton, Intro().WeeklyEventButton})
        EXPECT_FALSE(b->interactable) << b->node().name();
    // These three keep their interactable flag. What takes them out of reach is the inactive
    // IntroUI node checked next.
    for (Button* b : {Intro().ChaptersButton, Intro().QuestButton, Intro().SpecialOfferButton})
        EXPECT_TRUE(b->interactable) << b->node().name();
    EXPECT_FALSE(Intro().IntroUI->activeSelf());

    // The level was started but not completed, so the inventory still holds 12 and the label must
    // come back unchanged.
    rig.flow().BackToIntro();
    EXPECT_TRUE(Intro().IntroUI->activeSelf());
    EXPECT_TRUE(Intro().PlayButton->interactable);
    EXPECT_EQ(Intro().PlayButtonText->text, "LEVEL 12");
}

// The counter groups thousands, so 12345 reads "12,345".
TEST(IntroSceneController, ShowingTheScreenRefreshesTheWisdomCounter) {
    PlayRig rig;
    rig.SetInventory(InventoryType::Wisdom, 12345);
    rig.flow().ShowIntro();
    EXPECT_EQ(Intro().WisdomView->amountText->text, "12,345");
}

// Handlers are added on enable and removed on disable. Without the removal they would pile up over
// the two rounds, and one click would run its handler several times.
TEST(IntroSceneController, DisablingAndEnablingTheScreenLeavesOneHandlerPerButton) {
    PlayRig rig;
    Node& screen = *Intro().IntroUI->parent();
    screen.SetActive(false);
    EXPECT_EQ(Intro().PlayButton->listenerCount(), 0u);
    screen.SetActive(true);
    screen.SetActive(false);
    screen.SetActive(true);
    for (Button* b : {Intro().PlayButton, Intro().DailyPuzzleButton, Intro().WeeklyEventButton, Intro().SettingsButton,
                      Intro().ChaptersButton, Intro().SpecialOfferButton, Intro().QuestButton})
        EXPECT_EQ(b->listenerCount(), 1u) << b->node().name();
}

// The scale is read with no frame advanced after AnimateIntro. If the first frame waited for the
// next step, the button would still be at its former size here and not at 0.6.
TEST(IntroSceneController, AnimateInitAppliesTheFirstFrameAtOnce) {
    PlayRig rig;
    rig.flow().ShowIntro();
    rig.flow().AnimateIntro();
    EXPECT_EQ(Intro().animator->currentState(), "Init");
    EXPECT_FLOAT_EQ(Intro().PlayButton->node().localScale().x, 0.6f);
    rig.game.engine->Advance(1.0);
    EXPECT_FLOAT_EQ(Intro().PlayButton->node().localScale().x, 1.0f);
}

TEST(IntroSceneController, CoinsFlyToTheCounterOfTheScreenShownAndCountUpOnTheHomeScreen) {
    testing::ScreenRig s;
    CoinHud* home = Intro().CoinHud;
    CoinHud* bar = s.screen.gameUI->coinHud;
    CoinHud* results = s.screen.resultsUI->coinHud;
    TweenManager& tweens = *TweenManager::Instance;
    // Every type that lands on the coin counter in the state, to the counter shown then.
    auto expectTarget = [&](CoinHud* shown, std::initializer_list<InventoryType> types, const char* when) {
        // An ASSERT inside a lambda returns from the lambda alone, so after a failure here the
        // test still goes on to its next stage.
        ASSERT_TRUE(shown->isActiveAndEnabled()) << when;
        EXPECT_EQ(tweens.GetTarget(TweenTarget::CoinTarget), shown->TargetNode()) << when;
        for (InventoryType type : types)
            EXPECT_EQ(tweens.GetTargetPosition(type), shown->TargetNode()->position()) << when << " " << ToString(type);
    };
    const auto intro = {InventoryType::Coin, InventoryType::Hint, InventoryType::Dart, InventoryType::MultipleHint,
                        InventoryType::Candy, InventoryType::Flower, InventoryType::Gem};

    s.rig.flow().BackToIntro();
    expectTarget(home, intro, "first on the home screen");
    s.StartAndShow(GameMode::Progress, 1);
    EXPECT_FALSE(home->isActiveAndEnabled());
    expectTarget(bar, {InventoryType::Coin}, "playing");
    for (const char* word : {"RAT", "TAR", "STAR"}) s.Swipe(word);
    s.Advance(6.0);
    ASSERT_EQ(s.State(), GameState::Results);
    expectTarget(results, {InventoryType::Coin, InventoryType::Hint}, "on the results");
    s.rig.flow().BackToIntro();
    EXPECT_FALSE(s.screen.gameUI->node().activeSelf()) << "the hidden top bar stays off the home screen";
    expectTarget(home, intro, "back home after a level");
    // The two counters sit in different parts of the node tree, so their positions are compared by
    // distance with a small tolerance and not for equality.
    EXPECT_NEAR((home->TargetNode()->position() - bar->TargetNode()->position()).Length(), 0.0f, 1e-3f)
        << "the same place as on the play screen";

    s.Advance(1.0 / 30);
    const int coins = s.rig.data().GetInventoryValue(InventoryType::Coin);
    ASSERT_EQ(home->coinText->text, std::to_string(coins));
    // The coins are committed before the flight, but submitted only in the tween's first callback.
    // The counter must therefore keep the old number until the landing: with 100 coins it reads
    // 100 during the flight and 140 after it.
    auto commit = s.rig.data().CommitToInventory(InventoryData(InventoryType::Coin, 40));
    int landed = 0;
    tweens.CreateTween(InventoryType::Coin, {0, 0, 0}, 40, [&] { s.rig.data().SubmitToInventory(commit); },
                       [&] { ++landed; }, 1);
    EXPECT_EQ(home->coinText->text, std::to_string(coins)) << "moves only once a coin lands";
    s.rig.LandFlights();
    EXPECT_EQ(landed, 1);
    EXPECT_EQ(home->coinText->text, std::to_string(coins + 40));
}

}  // namespace
}  // namespace lexiloop
