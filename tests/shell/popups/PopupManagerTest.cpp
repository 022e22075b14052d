/*
 * Checks how popups are shown, hidden, stacked and queued, and what that does to the screens
 * behind them. JournalPopup writes each of its hooks into a journal shared with the completion
 * callbacks, so one comparison proves both which calls came and in what order. The visible set and
 * the screens behind change as soon as a show or hide is called, while the closing hooks, the
 * callbacks and the return of input wait for the animation. Tests therefore check once right after
 * the call and again after advancing the engine.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "play/PlayRig.h"
#include "play/ScreenRig.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/ui/CanvasGroup.h"
#include "shell/intro/IntroSceneController.h"
#include "shell/popups/Popup.h"
#include "shell/popups/PopupManager.h"

namespace lexiloop {
namespace {

using testing::PlayRig;

// A popup that writes its hooks into a shared journal and can be told to refuse.
class JournalPopup : public Popup {
public:
    bool HideGameOnShow() const override { return fullScreen; }
    bool CanOpen() const override { return canOpen; }
    bool CanClose() const override { return canClose; }
    void OnPopupBeginShow() override { Write("BeginShow"); }
    void OnPopupShown() override { Write("Shown"); }
    void OnPopupBeginHide() override { Write("BeginHide"); }
    void OnPopupHidden() override { Write("Hidden"); }

    void Write(const std::string& what) { journal->push_back(node().name() + ":" + what); }

    // Has to be set before the first show or hide, because the hooks write through it without a
    // null check.
    std::vector<std::string>* journal = nullptr;
    bool fullScreen = false;
    bool canOpen = true;
    bool canClose = true;
};

class PopupManagerTest : public ::testing::Test {
protected:
    // Sets the journal before handing the popup out, so that no hook can run without one. The
    // popup belongs to its node, and a test that wants it gone destroys the node.
    JournalPopup& Make(const char* name, bool fullScreen = false) {
        auto* popup = Popup::Create<JournalPopup>(*popups().popupRoot(), name);
        popup->journal = &journal;
        popup->fullScreen = fullScreen;
        return *popup;
    }
    PopupManager& popups() { return *PopupManager::Instance; }
    // The text is captured by value, because the callback runs after an animation, long after the
    // argument has gone.
    std::function<void()> Note(const std::string& what) {
        return [this, what] { journal.push_back(what); };
    }
    void Advance(double seconds) { rig.game.engine->Advance(seconds); }
    std::vector<std::string> Visible() {
        std::vector<std::string> names;
        for (Popup* p : popups().visiblePopups.ToList()) names.push_back(p->node().name());
        return names;
    }

    PlayRig rig;
    std::vector<std::string> journal;
};

using Strings = std::vector<std::string>;

TEST_F(PopupManagerTest, ShowRunsTheHooksInOrderAndTakesInputOnlyOnceShown) {
    JournalPopup& a = Make("A");
    // BeginShow runs inside this call, while Shown and then the callback wait for the end of the
    // animation.
    popups().AnimateShowPopup(a, Note("done"));
    EXPECT_TRUE(a.node().activeSelf());
    EXPECT_TRUE(popups().IsPopupVisible(a));
    EXPECT_FALSE(a.canvasGroup()->interactable);
    EXPECT_EQ(journal, Strings{"A:BeginShow"});

    // The extra 0.05 seconds carry the clock clearly past the end, so the result does not hang on
    // how the steps round.
    Advance(Popup::SHOW_SECONDS + 0.05);
    EXPECT_TRUE(a.canvasGroup()->interactable);
    EXPECT_EQ(journal, (Strings{"A:BeginShow", "A:Shown", "done"}));

    journal.clear();
    // The popup leaves the visible set at once, though its node stays active until the animation
    // ends. The end order is the reverse of a show: here the callback runs before the Hidden hook.
    popups().AnimateHidePopup(a, Note("gone"));
    EXPECT_FALSE(popups().IsAnyPopupVisible());
    EXPECT_TRUE(a.node().activeSelf());
    Advance(Popup::HIDE_SECONDS + 0.05);
    EXPECT_FALSE(a.node().activeSelf());
    EXPECT_EQ(journal, (Strings{"A:BeginHide", "gone", "A:Hidden"}));
}

// The second show restarts the animation and replaces the first callback. BeginShow is therefore
// journaled twice, but Shown once, "first" never appears, and the visible set still holds one
// entry.
TEST_F(PopupManagerTest, ShowingAVisiblePopupAgainReplaysItsShowOnly) {
    JournalPopup& a = Make("A");
    popups().AnimateShowPopup(a, Note("first"));
    Advance(Popup::SHOW_SECONDS / 2);
    popups().AnimateShowPopup(a, Note("second"));
    EXPECT_EQ(a.animator()->currentState(), "Show");
    // Exact equality holds because no step has run since the restart.
    EXPECT_EQ(a.animator()->time(), 0.0f);
    EXPECT_EQ(Visible(), Strings{"A"});
    Advance(Popup::SHOW_SECONDS + 0.05);
    EXPECT_EQ(journal, (Strings{"A:BeginShow", "A:BeginShow", "A:Shown", "second"}));
}

TEST_F(PopupManagerTest, HidingBeforeTheShowEndsDropsTheShowsEnd) {
    JournalPopup& a = Make("A");
    popups().AnimateShowPopup(a, Note("shown"));
    Advance(Popup::SHOW_SECONDS / 2);
    popups().AnimateHidePopup(a, Note("hidden"));
    // Runs well past the moment when the interrupted show would have ended, so a leftover Shown or
    // "shown" would turn up in the journal.
    Advance(1.0);
    EXPECT_EQ(journal, (Strings{"A:BeginShow", "A:BeginHide", "hidden", "A:Hidden"}));
    EXPECT_FALSE(a.node().activeSelf());
}

// A caller may wait on the callback without first checking whether the popup is up: the node is
// activated for the animation and switched off when it ends.
TEST_F(PopupManagerTest, HidingAPopupThatIsNotVisibleStillAnimatesAndCallsBack) {
    JournalPopup& a = Make("A");
    popups().AnimateHidePopup(a, Note("hidden"));
    EXPECT_TRUE(a.node().activeSelf());
    EXPECT_EQ(a.animator()->currentState(), "Hide");
    Advance(1.0);
    EXPECT_EQ(journal, (Strings{"A:BeginHide", "hidden", "A:Hidden"}));
    EXPECT_FALSE(a.node().activeSelf());
}

TEST_F(PopupManagerTest, ARefusingPopupIsLeftAsItWasAndNeverCallsBack) {
    JournalPopup& shut = Make("Shut");
    shut.canOpen = false;
    popups().AnimateShowPopup(shut, Note("opened"));
    EXPECT_FALSE(shut.node().activeSelf());

    JournalPopup& stuck = Make("Stuck");
    stuck.canClose = false;
    popups().AnimateShowPopup(stuck, [] {});
    Advance(1.0);
    // Drops the entries of the successful show, so anything found later can only come from the
    // refused hide.
    journal.clear();
    popups().AnimateHidePopup(stuck, Note("closed"));
    Advance(1.0);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(Visible(), Strings{"Stuck"});
    EXPECT_TRUE(stuck.canvasGroup()->interactable);
}

TEST_F(PopupManagerTest, HideAllCallsBackOnceWhenTheLastHasGone) {
    JournalPopup& a = Make("A");
    JournalPopup& b = Make("B");
    popups().AnimateShowPopup(a, [] {});
    popups().AnimateShowPopup(b, [] {});
    int calls = 0;
    // Called while both shows are still running. The set empties at once, but the single callback
    // waits until both hides have ended.
    popups().HideAllPopups([&] { ++calls; });
    EXPECT_FALSE(popups().IsAnyPopupVisible());
    EXPECT_EQ(calls, 0);
    Advance(1.0);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(a.node().activeSelf());
    EXPECT_FALSE(b.node().activeSelf());
}

// The refusing popup stands between the other two, so the hide has to carry on past it. The
// callback waits for all of them to go, which never happens here, so nothing that must run should
// depend on it.
TEST_F(PopupManagerTest, HideAllWithARefusingPopupHidesTheOthersAndNeverCallsBack) {
    JournalPopup& a = Make("A");
    JournalPopup& stuck = Make("Stuck");
    JournalPopup& c = Make("C");
    stuck.canClose = false;
    for (JournalPopup* p : {&a, &stuck, &c}) popups().AnimateShowPopup(*p, [] {});
    Advance(1.0);
    bool called = false;
    popups().HideAllPopups([&] { called = true; });
    Advance(1.0);
    EXPECT_FALSE(called);
    EXPECT_EQ(Visible(), Strings{"Stuck"});
    EXPECT_EQ(popups().GetActivePopup(), &stuck);
}

TEST_F(PopupManagerTest, OtherScreensTakeNoInputFromAShowUntilAHideEnds) {
    Node* screen = rig.game.engine->scene().root().CreateChild("screen");
    auto* group = screen->AddComponent<CanvasGroup>();
    popups().canvasGroupsToDisableOnShow.push_back(group);
    JournalPopup& a = Make("A");
    JournalPopup& b = Make("B");
    popups().AnimateShowPopup(a, [] {});
    popups().AnimateShowPopup(b, [] {});
    Advance(1.0);
    EXPECT_FALSE(group->interactable);
    // Starting a hide gives no input back; the other screens stay locked until its animation ends.
    popups().AnimateHidePopup(b, [] {});
    EXPECT_FALSE(group->interactable);
    Advance(1.0);
    // Any finished hide gives input back, even with another popup still up.
    EXPECT_TRUE(group->interactable);
    EXPECT_TRUE(popups().IsPopupVisible(a));
}

// The home screen returns only when a full-screen popup is hidden and no popup of any kind is
// left. The small popup is the last to go in the first round but is not full screen, so its hide
// does not bring the screen back. The second show and hide of the chapters does. No time is
// advanced, since all this happens inside the calls.
TEST_F(PopupManagerTest, StackedFullScreenPopupsKeepTheHomeScreenHiddenUntilBothAreGone) {
    rig.flow().ShowIntro();
    JournalPopup& chapters = Make("Chapters", true);
    JournalPopup& detail = Make("Detail", true);
    JournalPopup& small = Make("Small");
    popups().AnimateShowPopup(chapters, [] {});
    EXPECT_FALSE(IntroSceneController::Instance->isShown);
    popups().AnimateShowPopup(detail, [] {});
    popups().AnimateShowPopup(small, [] {});
    popups().AnimateHidePopup(chapters, [] {});
    EXPECT_FALSE(IntroSceneController::Instance->isShown);
    popups().AnimateHidePopup(detail, [] {});
    // The small popup is still up, so the screen stays hidden.
    EXPECT_FALSE(IntroSceneController::Instance->isShown);
    popups().AnimateHidePopup(small, [] {});
    EXPECT_FALSE(IntroSceneController::Instance->isShown);
    popups().AnimateShowPopup(chapters, [] {});
    popups().AnimateHidePopup(chapters, [] {});
    EXPECT_TRUE(IntroSceneController::Instance->isShown);
}

TEST_F(PopupManagerTest, FullScreenPopupsPauseTheLevelAndTheLastOneResumesIt) {
    rig.flow().StartLevel(GameMode::Progress, 12);
    // A popup that comes with the level start would still count as visible, so it is cleared
    // before the state is checked.
    popups().HideAllPopups([] {});
    ASSERT_EQ(rig.flow().GetState(), GameState::Playing);
    JournalPopup& shop = Make("Shop", true);
    JournalPopup& error = Make("Error", true);
    popups().AnimateShowPopup(shop, [] {});
    EXPECT_EQ(rig.flow().GetState(), GameState::PausedPlay);
    EXPECT_FALSE(rig.scene().isGameVisible);
    popups().AnimateShowPopup(error, [] {});
    // The popup that paused the level goes first, yet the level stays paused, because the other
    // full-screen popup still covers it.
    popups().AnimateHidePopup(shop, [] {});
    EXPECT_EQ(rig.flow().GetState(), GameState::PausedPlay);
    EXPECT_FALSE(rig.scene().isGameVisible);
    popups().AnimateHidePopup(error, [] {});
    EXPECT_EQ(rig.flow().GetState(), GameState::Playing);
    EXPECT_TRUE(rig.scene().isGameVisible);
}

// What the game opens by itself waits its turn: asked for in one go, the popups open one at a
// time by their turn, each once, the next only when the last has finished hiding.
TEST_F(PopupManagerTest, PopupsShownInTurnOpenOneAtATimeWhenTheLastHasGone) {
    using Turn = PopupQueue::Turn;
    JournalPopup& event = Make("Event");
    JournalPopup& gift = Make("Gift");
    // Asked for first but opened second: the turn decides, not the order of the calls.
    popups().ShowInTurn(event, Turn::WeeklyEvent);
    popups().ShowInTurn(gift, Turn::DailyGift);
    popups().ShowInTurn(gift, Turn::DailyGift);
    // The queue may open a popup only after all three requests are in. If it opened one inside
    // ShowInTurn, Event would come up first.
    Advance(Engine::kFixedStep);
    EXPECT_EQ(Visible(), Strings{"Gift"});
    Advance(1.0);
    EXPECT_EQ(Visible(), Strings{"Gift"});

    popups().AnimateHidePopup(gift, [] {});
    Advance(Popup::HIDE_SECONDS / 2);
    EXPECT_EQ(Visible(), Strings{}) << "not over a popup still hiding";
    // Together with the half above this makes one and a half hide times, enough for the gift to go
    // and the next popup to open.
    Advance(Popup::HIDE_SECONDS);
    EXPECT_EQ(Visible(), Strings{"Event"});
    // A request for a popup that is already up adds nothing, so Event:BeginShow is journaled once.
    popups().ShowInTurn(event, Turn::WeeklyEvent);
    Advance(1.0);
    EXPECT_EQ(journal, (Strings{"Gift:BeginShow", "Gift:Shown", "Gift:BeginHide", "Gift:Hidden", "Event:BeginShow",
                                "Event:Shown"}));
}

// A popup that is unwanted or refuses is dropped from the queue, and the next one opens in its
// place. Hiding all popups also clears the queue, so in the last case neither First nor Second
// appears.
TEST_F(PopupManagerTest, AWaitingPopupGoesWhenNoLongerWantedRefusedOrAllPopupsAreHidden) {
    using Turn = PopupQueue::Turn;
    struct Case {
        const char* name;
        bool wanted;
        bool canOpen;
        bool hideAll;
        Strings opened;  // once the popup the player had open is gone
    } cases[] = {
        {"still wanted", true, true, false, {"First"}},
        {"no longer wanted", false, true, false, {"Second"}},
        {"refuses to open", true, false, false, {"Second"}},
        {"all popups hidden", true, true, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        JournalPopup& open = Make("Open");
        JournalPopup& first = Make("First");
        JournalPopup& second = Make("Second");
        first.canOpen = c.canOpen;
        popups().AnimateShowPopup(open, [] {});
        // The condition has to be asked when the popup's turn comes. It refers to the loop's case,
        // which is valid only during this pass, so the request must not outlast it.
        popups().ShowInTurn(first, Turn::DailyGift, [&c] { return c.wanted; });
        popups().ShowInTurn(second, Turn::WeeklyEvent);
        Advance(1.0);
        ASSERT_EQ(Visible(), Strings{"Open"});
        if (c.hideAll) popups().HideAllPopups([] {});
        else popups().AnimateHidePopup(open, [] {});
        Advance(1.0);
        EXPECT_EQ(Visible(), c.opened);
        // The cases share one rig, so each pass clears the screen and the queue before its popups
        // are destroyed and their names used again.
        popups().HideAllPopups([] {});
        Advance(1.0);
        for (JournalPopup* p : {&open, &first, &second}) p->node().Destroy();
    }
}

// Unlike a level in play, the results screen is only switched off and on: the state stays Results
// throughout.
TEST(PopupManagerResults, AFullScreenPopupHidesTheResultsScreenUntilItCloses) {
    testing::ScreenRig s;
    s.rig.SetInventory(InventoryType::Level, 5);
    s.StartAndShow(GameMode::Repeat, 1);
    for (const char* word : {"ART", "STAR", "RAT", "TAR"}) s.Swipe(word);
    s.Advance(4.0);
    ASSERT_EQ(s.State(), GameState::Results);
    Node& results = s.screen.resultsUI->node();
    ASSERT_TRUE(results.activeSelf());

    PopupManager& popups = *PopupManager::Instance;
    auto* shop = Popup::Create<JournalPopup>(*popups.popupRoot(), "Shop");
    std::vector<std::string> journal;
    // Set before the first show, since this popup is created without the fixture's Make.
    shop->journal = &journal;
    shop->fullScreen = true;
    popups.AnimateShowPopup(*shop, [] {});
    EXPECT_FALSE(results.activeSelf());
    popups.AnimateHidePopup(*shop, [] {});
    EXPECT_TRUE(results.activeSelf());
    EXPECT_EQ(s.State(), GameState::Results);
    // The screen's buttons answer again.
    s.screen.resultsUI->returnButton->Click();
    EXPECT_EQ(s.State(), GameState::Intro);
}

}  // namespace
}  // namespace lexiloop
