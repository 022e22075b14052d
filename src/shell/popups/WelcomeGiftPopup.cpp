#include "shell/popups/WelcomeGiftPopup.h"

#include "core/data/DataManager.h"
#include "services/analytics/LogManager.h"
#include "shell/rewards/TweenManager.h"
#include "shell/popups/PopupManager.h"

namespace lexiloop {

void WelcomeGiftPopup::OnPopupBeginShow() {
    Popup::OnPopupBeginShow();
    buttonsInteractable = true;
    const int amount = _giftCommit ? _giftCommit->GetInventoryDataList()->front().amount : 0;
    infoText = "Enjoy your welcome gift of " + std::to_string(amount) + " FREE coins!";
    coinText = "+" + std::to_string(amount);
}

void WelcomeGiftPopup::OnClaimButtonClick() {
    if (!buttonsInteractable || !_giftCommit) return;
    buttonsInteractable = false;
    auto gift = _giftCommit;
    TweenManager::Instance->CreateTween(
        gift->GetInventoryDataList()->front(), Vector3{}, [gift] { DataManager::Instance->SubmitToInventory(gift); },
        [] {}, 1.0f);
    PopupManager::Instance->AnimateHidePopup(*this, [] {});
    LogManager::Instance->Log("WelcomeGiftClaimed");
}

}  // namespace lexiloop
