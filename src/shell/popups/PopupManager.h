#pragma once

#include <functional>
#include <vector>

#include "platform/engine/LifeToken.h"
#include "platform/engine/Weak.h"
#include "shell/popups/PopupQueue.h"
#include "shell/popups/VisiblePopupSet.h"

namespace lexiloop {

class CanvasGroup;
class ChaptersUI;
class DailyGiftUI;
class DailyPuzzleCompletePopup;
class ErrorPopup;
class EventCompletePopup;
class HintUseEventPopup;
class LevelFinishEventPopup;
class WordFindEventPopup;
class MarketingIntroPopup;
class MarketingOutroPopup;
class OtherWordsUI;
class LevelSetDetailUI;
class Node;
class Popup;
class QuestPopup;
class QuitConfirmationUI;
class RatePopup;
class SavedGameBehindPopup;
class SavedGameNoticePopup;
class SaveFailedPopup;
class NoticePopup;
class ShareHelpPopup;
class SettingsUI;
class CloudSignInPopup;
class WelcomeGiftPopup;
class ShopUI;
class RewardedAdPopup;
class SpecialOfferPopup;
class PaymentSuccessfulUI;
class PaymentFailUI;

// Shows and hides every popup, keeps the visible ones (the last is the active one), turns the
// other screens' input off while a popup is up, and hides the screen behind full-screen popups
// until the last of them has gone. Build makes the popups' canvas in the main scene; the nodes
// own the popups, the fields below only point at them.
class PopupManager {
public:
    static PopupManager* Instance;
    // Above every world sprite of the screens, lifted tutorial and dart-mode tiles included; only
    // reward flights draw higher, so icons can leave a popup.
    static constexpr int CANVAS_SORTING_ORDER = 20000;

    PopupManager() = default;
    ~PopupManager();
    PopupManager(const PopupManager&) = delete;
    PopupManager& operator=(const PopupManager&) = delete;

    // A refused show or hide (CanOpen / CanClose false) changes nothing and never calls back.
    void AnimateShowPopup(Popup& popup, std::function<void()> onComplete);
    void AnimateHidePopup(Popup& popup, std::function<void()> onComplete);
    // Shows the popup once no other is on screen, in its turn among those waiting (PopupQueue).
    void ShowInTurn(Popup& popup, PopupQueue::Turn turn, std::function<bool()> stillWanted = {});
    // Calls back once, when the last of the visible popups has finished hiding; at once when
    // none is visible, so a caller's follow-up is never lost. Popups waiting their turn are dropped.
    void HideAllPopups(std::function<void()> onComplete);
    bool IsAnyPopupVisible() const { return !visiblePopups.empty(); }
    bool IsPopupVisible(const Popup& popup) const { return visiblePopups.Contains(&popup); }
    bool IsVisible(const Popup& popup) const { return IsPopupVisible(popup); }
    Popup* GetActivePopup() const { return visiblePopups.Last(); }
    // Visible or still playing its hide.
    bool IsAnyPopupOnScreen() const;

    void HideGame();
    void ShowGame();
    void DisableOtherCanvasInteractions();
    void EnableOtherCanvasInteractions();

    // Makes the popups' canvas and every popup under `sceneRoot`; again after a scene reload.
    void Build(Node& sceneRoot);
    // The canvas the popups live on (new popup classes put their node here); null before Build.
    Node* popupRoot() const { return root_.Get(); }
    const LifeToken& lifeToken() const { return token_; }

    std::vector<Weak<CanvasGroup>> canvasGroupsToDisableOnShow;
    VisiblePopupSet visiblePopups;
    // Made with the popups' canvas; null before Build.
    PopupQueue* popupQueue = nullptr;

    WelcomeGiftPopup* welcomeGiftPopup = nullptr;
    QuitConfirmationUI* quitConfirmationUI = nullptr;
    ErrorPopup* errorPopup = nullptr;
    SavedGameNoticePopup* savedGameNoticePopup = nullptr;
    SavedGameBehindPopup* savedGameBehindPopup = nullptr;
    SaveFailedPopup* saveFailedPopup = nullptr;
    NoticePopup* noticePopup = nullptr;
    CloudSignInPopup* cloudSignInPopup = nullptr;
    MarketingIntroPopup* popupMarketingIntro = nullptr;
    MarketingOutroPopup* popupMarketingOutro = nullptr;
    OtherWordsUI* otherWordsUI = nullptr;
    ShareHelpPopup* shareHelpPopup = nullptr;
    SettingsUI* settingsUI = nullptr;
    RatePopup* ratePopup = nullptr;
    ChaptersUI* chaptersUI = nullptr;
    LevelSetDetailUI* levelSetDetailUI = nullptr;
    ShopUI* shopUI = nullptr;
    PaymentSuccessfulUI* paymentSuccessfulUI = nullptr;
    PaymentFailUI* paymentFailUI = nullptr;
    RewardedAdPopup* rewardedAdPopup = nullptr;
    SpecialOfferPopup* specialOfferPopup = nullptr;
    WordFindEventPopup* wordFindEventPopup = nullptr;
    LevelFinishEventPopup* levelFinishEventPopup = nullptr;
    HintUseEventPopup* hintUseEventPopup = nullptr;
    EventCompletePopup* eventCompletePopup = nullptr;
    DailyGiftUI* dailyGiftUI = nullptr;
    DailyPuzzleCompletePopup* dailyPuzzleCompletePopup = nullptr;
    QuestPopup* questPopup = nullptr;

private:
    Weak<Node> root_;
    LifeToken token_;
};

}  // namespace lexiloop
