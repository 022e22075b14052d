#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "play/PlayRig.h"
#include "play/ScreenRig.h"
#include "play/boosters/DartManager.h"
#include "platform/QuitService.h"
#include "platform/ui/Button.h"
#include "shell/intro/IntroSceneController.h"
#include "shell/popups/ErrorPopup.h"
#include "shell/popups/Popup.h"
#include "shell/popups/PopupManager.h"
#include "shell/popups/QuitConfirmationUI.h"

namespace lexiloop {
namespace {

using testing::PlayRig;

class BackKey : public ::testing::Test {
protected:
    // Escape goes down in one frame, then the popups' animations run out.
    void Press() {
        engine().input().KeyDown(Key::Escape);
        engine().Step(Engine::kFixedStep);
        // Released before the long advance, so that the next Press is a new key-down and not the
        // same key still held.
        engine().input().KeyUp(Key::Escape);
        engine().Advance(1.0);
    }
    Engine& engine() { return *rig.game.engine; }
    PopupManager& popups() { return *PopupManager::Instance; }
    QuitConfirmationUI& quit() { return *popups().quitConfirmationUI; }

    PlayRig rig;
};

// The second press does not count as a yes: it closes the question and leaves the quit
// unrequested.
TEST_F(BackKey, OnTheHomeScreenItAsksToQuitAndASecondPressCloses) {
    rig.flow().ShowIntro();
    Press();
    EXPECT_EQ(popups().GetActivePopup(), &quit());
    // The home screen stays behind the question.
    EXPECT_TRUE(IntroSceneController::Instance->isShown);
    Press();
    EXPECT_FALSE(popups().IsAnyPopupVisible());
    EXPECT_FALSE(QuitService::Instance->IsQuitRequested());
}

TEST_F(BackKey, DuringPlayItLeavesForTheHomeScreenUnlessADartIsBeingAimed) {
    struct Case {
        const char* name;
        bool dartMode;
        GameState after;
    };
    const Case cases[] = {{"plain play", false, GameState::Intro}, {"dart mode", true, GameState::Playing}};
    for (const Case& c : cases) {
        PlayRig local;
        local.flow().StartLevel(GameMode::Progress, 12);
        // Popups that come with the level start must be gone first, or Escape would be spent on
        // closing one of them.
        PopupManager::Instance->HideAllPopups([] {});
        local.game.engine->Advance(1.0);
        // The flag is set directly, without starting an aim, so it is the only difference between
        // the two cases.
        DartManager::Instance->isDartModeActive = c.dartMode;
        local.game.engine->input().KeyDown(Key::Escape);
        local.game.engine->Step(Engine::kFixedStep);
        EXPECT_EQ(local.flow().GetState(), c.after) << c.name;
        EXPECT_FALSE(PopupManager::Instance->IsAnyPopupVisible()) << c.name;
    }
}

// Before the results screen offers a way on, the key has nothing to take.
TEST_F(BackKey, DoesNothingAfterCompletionOrOnAResultsStateWithNoWayOnYet) {
    const std::function<void(GameStateManager&)> states[] = {
        [](GameStateManager& f) { f.SetResultsState(); },
        [](GameStateManager& f) { f.CompleteLevel(); },
    };
    for (const auto& enter : states) {
        PlayRig local;
        local.flow().StartLevel(GameMode::Progress, 12);
        PopupManager::Instance->HideAllPopups([] {});
        enter(local.flow());
        const GameState before = local.flow().GetState();
        local.game.engine->input().KeyDown(Key::Escape);
        local.game.engine->Step(Engine::kFixedStep);
        EXPECT_EQ(local.flow().GetState(), before);
        EXPECT_FALSE(PopupManager::Instance->IsAnyPopupVisible());
    }
}

// GoogleTest refuses TEST and TEST_F under one suite name, so this test, which has its own rig and
// no fixture, needs a separate one.
TEST(BackKeyDuringLevelStart, DoesNothingUntilTheLevelTakesInput) {
    testing::ScreenRig s;
    s.Start(GameMode::Progress, 2);
    ASSERT_EQ(s.State(), GameState::Init);
    s.engine.input().KeyDown(Key::Escape);
    s.engine.Step(Engine::kFixedStep);
    EXPECT_EQ(s.State(), GameState::Init);
    EXPECT_FALSE(PopupManager::Instance->IsAnyPopupVisible());
}

// A popup in the middle of paying out: its back button is off, so it refuses to close.
class PayingOutPopup : public Popup {
public:
    // Not full screen, so the home screen stays shown behind it and would ask to quit if the key
    // were passed on.
    bool HideGameOnShow() const override { return false; }
    bool CanClose() const override { return false; }
};

TEST_F(BackKey, APopupThatRefusesToCloseStaysAndNothingBehindItReacts) {
    rig.flow().ShowIntro();
    auto* paying = Popup::Create<PayingOutPopup>(*popups().popupRoot(), "PayingOut");
    popups().AnimateShowPopup(*paying, [] {});
    engine().Advance(1.0);
    Press();
    EXPECT_EQ(popups().GetActivePopup(), paying);
    EXPECT_FALSE(popups().IsPopupVisible(quit()));
}

// One press removes one popup: with the quit question over the error, only the question goes and
// the error becomes the active popup.
TEST_F(BackKey, ClosesTheTopPopupBeforeAnythingElse) {
    rig.flow().ShowIntro();
    popups().AnimateShowPopup(*popups().errorPopup, [] {});
    popups().AnimateShowPopup(quit(), [] {});
    engine().Advance(1.0);
    Press();
    EXPECT_EQ(popups().GetActivePopup(), popups().errorPopup);
    EXPECT_EQ(rig.flow().GetState(), GameState::Intro);
}

TEST_F(BackKey, QuitConfirmationYesShutsTheCloudDownAndQuitsNoCloses) {
    rig.flow().ShowIntro();
    Press();
    quit().NoButton->Click();
    engine().Advance(1.0);
    EXPECT_FALSE(popups().IsAnyPopupVisible());
    EXPECT_FALSE(QuitService::Instance->IsQuitRequested());
    // Its buttons answer only while it is up.
    EXPECT_EQ(quit().YesButton->listenerCount(), 0u);

    // Opens the question again, which has to bring back the listeners dropped when it closed, or
    // the click on Yes would do nothing.
    Press();
    quit().YesButton->Click();
    EXPECT_TRUE(QuitService::Instance->IsQuitRequested());
    // Starts as true, so the test also fails if the callback never comes. The answer is delivered
    // by RunMainThreadWork, which therefore has to run before the value is read.
    bool available = true;
    rig.game.cloudApp->CheckAndFixDependenciesAsync([&](DependencyStatus s) { available = s == DependencyStatus::Available; });
    rig.game.RunMainThreadWork();
    EXPECT_FALSE(available);
}

TEST_F(BackKey, EnterAnswersTheQuitQuestionOnlyWhileItIsOnTop) {
    const auto enter = [this] {
        engine().input().KeyDown(Key::Return);
        engine().Step(Engine::kFixedStep);
        engine().input().KeyUp(Key::Return);
        engine().Advance(0.2);
    };
    rig.flow().ShowIntro();
    enter();
    EXPECT_FALSE(QuitService::Instance->IsQuitRequested()) << "Enter on the home screen asks nothing";
    Press();
    popups().AnimateShowPopup(*popups().errorPopup, [] {});
    engine().Advance(1.0);
    enter();
    EXPECT_FALSE(QuitService::Instance->IsQuitRequested()) << "the question is behind another dialog";
    popups().AnimateHidePopup(*popups().errorPopup, [] {});
    engine().Advance(1.0);
    ASSERT_EQ(popups().GetActivePopup(), &quit());
    enter();
    EXPECT_TRUE(QuitService::Instance->IsQuitRequested());
}

TEST_F(BackKey, ErrorPopupCoversTheScreenAndOkQuits) {
    rig.flow().ShowIntro();
    popups().AnimateShowPopup(*popups().errorPopup, [] {});
    // The home screen is hidden by the call itself, before a frame has passed, whereas the quit
    // question leaves it shown.
    EXPECT_FALSE(IntroSceneController::Instance->isShown);
    popups().errorPopup->okButton->Click();
    EXPECT_FALSE(QuitService::Instance->IsQuitRequested());  // not yet interactable
    // Lets the show animation end, after which the popup takes input and the same click counts.
    engine().Advance(1.0);
    popups().errorPopup->okButton->Click();
    EXPECT_TRUE(QuitService::Instance->IsQuitRequested());
}

}  // namespace
}  // namespace lexiloop
