#include "shell/popups/PopupManager.h"

#include <memory>

#include "core/flow/GameStateManager.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Node.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "features/dailygift/DailyGiftUI.h"
#include "features/dailypuzzle/DailyPuzzleCompletePopup.h"
#include "features/quests/QuestPopup.h"
#include "features/weeklyevents/EventCompletePopup.h"
#include "features/weeklyevents/HintUseEventPopup.h"
#include "features/weeklyevents/LevelFinishEventPopup.h"
#include "features/weeklyevents/WordFindEventPopup.h"
#include "play/GameSceneController.h"
#include "play/boosters/OtherWordsUI.h"
#include "play/boosters/ShareHelpPopup.h"
#include "play/results/ResultsUI.h"
#include "shell/popups/CloudSignInPopup.h"
#include "shell/popups/ErrorPopup.h"
#include "shell/popups/MarketingIntroPopup.h"
#include "shell/popups/MarketingOutroPopup.h"
#include "shell/popups/Popup.h"
#include "shell/popups/QuitConfirmationUI.h"
#include "shell/popups/NoticePopup.h"
#include "shell/popups/SaveFailedPopup.h"
#include "shell/popups/SavedGameBehindPopup.h"
#include "shell/popups/SavedGameNoticePopup.h"
#include "shell/popups/WelcomeGiftPopup.h"
#include "shell/settings/RatePopup.h"
#include "shell/settings/SettingsUI.h"
#include "shell/chapters/ChaptersUI.h"
#include "shell/chapters/LevelSetDetailUI.h"
#include "shop/PaymentFailUI.h"
#include "shop/PaymentSuccessfulUI.h"
#include "shop/RewardedAdPopup.h"
#include "shop/ShopUI.h"
#include "shop/OfferPopup.h"

namespace lexiloop {

PopupManager* PopupManager::Instance = nullptr;

namespace {
// Test rigs without a play screen have no results screen.
ResultsUI* Results() { return GameSceneController::Instance ? GameSceneController::Instance->resultsUI : nullptr; }
}  // namespace

void PopupManager::Build(Node& sceneRoot) {
    // Popups of an earlier main scene went with its nodes.
    visiblePopups = VisiblePopupSet();
    Node* root = sceneRoot.CreateChild("Popups");
    auto* canvas = root->AddComponent<Canvas>();
    canvas->sortingOrder = CANVAS_SORTING_ORDER;
    // The dimming behind a dialog covers the whole window, whatever its shape.
    canvas->portrait = false;
    root_ = root;
    popupQueue = root->CreateChild("PopupQueue")->AddComponent<PopupQueue>();
    welcomeGiftPopup = Popup::Create<WelcomeGiftPopup>(*root, "WelcomeGiftPopup");
    quitConfirmationUI = Popup::Create<QuitConfirmationUI>(*root, "QuitConfirmationUI");
    errorPopup = Popup::Create<ErrorPopup>(*root, "ErrorPopup");
    savedGameNoticePopup = Popup::Create<SavedGameNoticePopup>(*root, "SavedGameNoticePopup");
    savedGameBehindPopup = Popup::Create<SavedGameBehindPopup>(*root, "SavedGameBehindPopup");
    saveFailedPopup = Popup::Create<SaveFailedPopup>(*root, "SaveFailedPopup");
    noticePopup = Popup::Create<NoticePopup>(*root, "NoticePopup");
    cloudSignInPopup = Popup::Create<CloudSignInPopup>(*root, "CloudSignInPopup");
    popupMarketingIntro = Popup::Create<MarketingIntroPopup>(*root, "MarketingIntroPopup");
    popupMarketingOutro = Popup::Create<MarketingOutroPopup>(*root, "MarketingOutroPopup");
    otherWordsUI = Popup::Create<OtherWordsUI>(*root, "OtherWordsUI");
    shareHelpPopup = Popup::Create<ShareHelpPopup>(*root, "ShareHelpPopup");
    settingsUI = Popup::Create<SettingsUI>(*root, "SettingsUI");
    ratePopup = Popup::Create<RatePopup>(*root, "RatePopup");
    chaptersUI = Popup::Create<ChaptersUI>(*root, "ChaptersUI");
    levelSetDetailUI = Popup::Create<LevelSetDetailUI>(*root, "LevelSetDetailUI");
    shopUI = Popup::Create<ShopUI>(*root, "ShopUI");
    paymentSuccessfulUI = Popup::Create<PaymentSuccessfulUI>(*root, "PaymentSuccessfulUI");
    paymentFailUI = Popup::Create<PaymentFailUI>(*root, "PaymentFailUI");
    rewardedAdPopup = Popup::Create<RewardedAdPopup>(*root, "RewardedAdPopup");
    specialOfferPopup = Popup::Create<SpecialOfferPopup>(*root, "SpecialOfferPopup");
    wordFindEventPopup = Popup::Create<WordFindEventPopup>(*root, "WordFindEventPopup");
    levelFinishEventPopup = Popup::Create<LevelFinishEventPopup>(*root, "LevelFinishEventPopup");
    hintUseEventPopup = Popup::Create<HintUseEventPopup>(*root, "HintUseEventPopup");
    eventCompletePopup = Popup::Create<EventCompletePopup>(*root, "EventCompletePopup");
    dailyGiftUI = Popup::Create<DailyGiftUI>(*root, "DailyGiftUI");
    dailyPuzzleCompletePopup = Popup::Create<DailyPuzzleCompletePopup>(*root, "DailyPuzzleCompletePopup");
    questPopup = Popup::Create<QuestPopup>(*root, "QuestPopup");
}

// The scene may have destroyed the canvas already, so the weak handle and the destroyed flag are
// both checked first.
PopupManager::~PopupManager() {
    if (Node* root = root_.Get(); root && !root->isDestroyed()) root->Destroy();
}

// The popup joins the visible set at once, but its own canvas group takes input only when the clip
// ends. A call during the popup's hide overwrites the pending hide step, so the node is not
// deactivated under the new show.
void PopupManager::AnimateShowPopup(Popup& popup, std::function<void()> onComplete) {
    if (!popup.CanOpen()) return;
    DisableOtherCanvasInteractions();
    popup.OnPopupBeginShow();
    if (popup.HideGameOnShow()) HideGame();
    visiblePopups.Add(&popup);

    // The latest popup draws over the ones under it, whatever order they were made in.
    popup.node().SetAsLastSibling();
    popup.node().SetActive(true);
    popup.canvasGroup()->interactable = false;
    popup.animator()->Play("Show");
    popup.animator()->Update(0);

    // Weak, because the node may be destroyed while the clip runs; the step then ends without
    // calling onComplete.
    Weak<Popup> handle(&popup);
    popup.OnCompleteCallback = [handle, onComplete = std::move(onComplete)] {
        Popup* shown = handle.Get();
        if (!shown) return;
        shown->canvasGroup()->interactable = true;
        shown->OnPopupShown();
        if (onComplete) onComplete();
    };
}

// The popup leaves the visible set first, since ShowGame does nothing while any popup is still in
// it. With two full-screen popups A and B open, hiding B leaves A in the set and the game stays
// hidden; hiding A then brings it back.
void PopupManager::AnimateHidePopup(Popup& popup, std::function<void()> onComplete) {
    if (!popup.CanClose()) return;
    visiblePopups.Remove(&popup);
    popup.OnPopupBeginHide();
    if (popup.HideGameOnShow()) ShowGame();

    popup.node().SetActive(true);
    popup.canvasGroup()->interactable = false;
    popup.animator()->Play("Hide");
    popup.animator()->Update(0);

    Weak<Popup> handle(&popup);
    Weak<PopupManager> manager(this);
    // The node goes inactive before the queue is asked, because OpenNext opens nothing while an
    // active popup node remains. The manager has its own weak handle, as it may be gone when the
    // clip ends.
    popup.OnCompleteCallback = [handle, manager, onComplete = std::move(onComplete)] {
        Popup* hidden = handle.Get();
        if (!hidden) return;
        hidden->node().SetActive(false);
        if (onComplete) onComplete();
        hidden->OnPopupHidden();
        if (PopupManager* self = manager.Get()) {
            self->EnableOtherCanvasInteractions();
            if (self->popupQueue) self->popupQueue->OpenNext();
        }
    };
}

// With a queue the popup opens in a later OpenNext, not inside this call. Before Build there is no
// queue, so it opens right away, and turn and stillWanted go unused.
void PopupManager::ShowInTurn(Popup& popup, PopupQueue::Turn turn, std::function<bool()> stillWanted) {
    if (popupQueue) {
        popupQueue->Request(popup, turn, std::move(stillWanted));
        return;
    }
    AnimateShowPopup(popup, [] {});
}

// A popup fading out has left the visible set but its node is still active, so the children are
// scanned too. The queue's own node carries no Popup and is passed over.
bool PopupManager::IsAnyPopupOnScreen() const {
    if (IsAnyPopupVisible()) return true;
    Node* root = root_.Get();
    if (!root) return false;
    for (std::size_t i = 0; i < root->childCount(); ++i) {
        const Node* child = root->child(i);
        if (child->activeSelf() && child->GetComponent<Popup>()) return true;
    }
    return false;
}

void PopupManager::HideAllPopups(std::function<void()> onComplete) {
    // Emptied first, or the end of a hide could let a waiting popup open.
    if (popupQueue) popupQueue->Clear();
    // A copy, because AnimateHidePopup takes popups out of visiblePopups during the loop.
    const std::vector<Popup*> snapshot = visiblePopups.ToList();
    if (snapshot.empty()) {
        if (onComplete) onComplete();
        return;
    }
    // The hide steps share one counter and one callback, and each runs when its own clip ends.
    // With three popups closing, the counter goes 1, 2, 3 and the third step makes the call.
    auto hidden = std::make_shared<std::size_t>(0);
    auto shared = std::make_shared<std::function<void()>>(std::move(onComplete));
    const std::size_t total = snapshot.size();
    for (Popup* popup : snapshot) {
        AnimateHidePopup(*popup, [hidden, shared, total] {
            if (++*hidden == total && *shared) (*shared)();
        });
    }
}

// Picks what to hide from the flow state: Playing is paused and its scene hidden, while Intro and
// Results are only hidden. Other states, or no flow manager, leave everything as it is.
void PopupManager::HideGame() {
    GameStateManager* flow = GameStateManager::Instance;
    if (!flow) return;
    switch (flow->GetState()) {
        case GameState::Playing:
            flow->PausePlay();
            if (GameSceneController::Instance) GameSceneController::Instance->HideGame();
            break;
        case GameState::Intro:
            flow->HideIntro();
            break;
        case GameState::Results:
            if (ResultsUI* results = Results()) results->Hide();
            break;
        default:
            break;
    }
}

// Mirror of HideGame, with PausedPlay in place of Playing, as play was paused on the way in. It
// returns early while any popup is visible, even one that left the screen in place.
void PopupManager::ShowGame() {
    GameStateManager* flow = GameStateManager::Instance;
    if (IsAnyPopupVisible() || !flow) return;
    switch (flow->GetState()) {
        case GameState::PausedPlay:
            flow->ResumePlay();
            if (GameSceneController::Instance) GameSceneController::Instance->ShowGame();
            break;
        case GameState::Intro:
            flow->ShowIntro();
            break;
        case GameState::Results:
            if (ResultsUI* results = Results()) results->Show();
            break;
        default:
            break;
    }
}

// Handles whose group no longer exists are skipped.
void PopupManager::DisableOtherCanvasInteractions() {
    for (auto& group : canvasGroupsToDisableOnShow)
        if (CanvasGroup* g = group.Get()) g->interactable = false;
}

void PopupManager::EnableOtherCanvasInteractions() {
    for (auto& group : canvasGroupsToDisableOnShow)
        if (CanvasGroup* g = group.Get()) g->interactable = true;
}

}  // namespace lexiloop
