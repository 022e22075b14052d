/*
 * Builds the ad offer's panel in Awake and keeps its two buttons connected while the popup is
 * shown: the begin-show hook adds the click handlers and the begin-hide hook removes them. A tap
 * on close asks PopupManager to hide the popup. A tap on watch logs an event and asks AdMobManager
 * for the ad, and does not itself hide the popup.
 */
#include "shop/RewardedAdPopup.h"

#include <string>

#include "core/flow/GameConfig.h"
#include "platform/engine/Node.h"
#include "platform/ui/Button.h"
#include "services/analytics/LogManager.h"
#include "shell/popups/DialogPanel.h"
#include "shell/popups/PopupManager.h"
#include "shell/rewards/SpriteReferences.h"
#include "shop/AdMobManager.h"
#include "shop/ShopUI.h"
#include "shop/ShopWidgets.h"

namespace lexiloop {

void RewardedAdPopup::Awake() {
    Popup::Awake();
    Node& panel = DialogPanel::Build(node(), 900);
    DialogPanel::AddText(panel, "FREE COINS", 76, {0, 340}, {780, 110}, true);
    // Without SpriteReferences an empty Picture goes to Icon, which leaves that image disabled;
    // the texts and buttons are built all the same.
    const Picture tv = SpriteReferences::Instance ? SpriteReferences::Instance->adSprite : Picture{};
    ShopWidgets::Icon(panel, "Picture", tv, {-90, 110}, {260, 260});
    const Picture coin = SpriteReferences::Instance ? SpriteReferences::Instance->coinSprite : Picture{};
    ShopWidgets::Icon(panel, "Coin", coin, {120, 60}, {150, 150});
    ShopWidgets::Label(panel, "Amount", "+" + std::to_string(GameConfig::REWARDED_AD_COINS), 64, {150, -40},
                       {220, 80}, true);
    DialogPanel::AddText(panel, "Watch a short video for free coins!", 44, {0, -140}, {780, 120}, false);
    watchButton = &DialogPanel::AddButton(panel, "WatchButton", "WATCH", {0, -320}, {460, 140}, true);
    closeButton = &DialogPanel::AddCloseButton(panel, "CloseButton", {390, 400});
}

bool RewardedAdPopup::CanOpen() const { return ShopUI::CanOpenStore(); }

void RewardedAdPopup::OnPopupBeginShow() {
    Popup::OnPopupBeginShow();
    // Added at each show and removed at each hide; if they stayed, a second show would make one
    // tap run its handler twice.
    closeButton->AddListener([this] { OnCloseButtonClick(); });
    watchButton->AddListener([this] { OnWatchButtonClick(); });
}

void RewardedAdPopup::OnPopupBeginHide() {
    Popup::OnPopupBeginHide();
    closeButton->RemoveAllListeners();
    watchButton->RemoveAllListeners();
}

void RewardedAdPopup::OnCloseButtonClick() {
    if (PopupManager::Instance) PopupManager::Instance->AnimateHidePopup(*this, [] {});
}

void RewardedAdPopup::OnWatchButtonClick() {
    if (LogManager::Instance) LogManager::Instance->Log("WatchRewardedAd");
    // Asked again at the tap, since an ad that was ready when the offer opened may be gone by now.
    // With none ready the tap is logged and nothing else happens.
    if (AdMobManager::Instance && AdMobManager::Instance->IsRewardedAdAvailable())
        AdMobManager::Instance->ShowRewardedAd();
}

}  // namespace lexiloop
