/*
 * Builds a popup from dialog pieces, shows the amount of one gift commit, and hands that commit
 * over at most once per Init. Init has to come before the popup shows, because the texts are
 * filled from the commit at that point. A press on either button or a close without one ends in
 * Deliver, and delivered_ is the shared flag that keeps the later hide from delivering again.
 * Deliver passes the commit into a tween callback, so the submit can happen after the popup has
 * closed.
 */
#include "shell/popups/WelcomeGiftPopup.h"

#include <string>

#include "core/data/DataManager.h"
#include "platform/engine/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "services/analytics/LogManager.h"
#include "services/utils/IntExtensionMethod.h"
#include "shell/popups/DialogPanel.h"
#include "shell/popups/PopupManager.h"
#include "shell/rewards/SpriteReferences.h"
#include "shell/rewards/TweenManager.h"

namespace lexiloop {

namespace {
// Reads the first item only; a null commit, a null list or an empty list counts as 0, which
// Deliver treats as nothing to give.
int GiftAmount(const std::shared_ptr<InventoryCommit>& commit) {
    const auto items = commit ? commit->GetInventoryDataList() : nullptr;
    return items && !items->empty() ? items->front().amount : 0;
}
}  // namespace

void WelcomeGiftPopup::Awake() {
    Popup::Awake();
    Node& panel = DialogPanel::Build(node(), 980);
    DialogPanel::AddText(panel, "WELCOME GIFT", 68, {0, 390}, {780, 100}, true);
    coinPicture = panel.CreateChild("CoinPicture");
    auto* coin = coinPicture->AddComponent<Image>();
    coin->preserveAspect = true;
    coin->raycastTarget = false;
    if (SpriteReferences::Instance) coin->texture = SpriteReferences::Instance->GetSprite(InventoryType::Coin).texture;
    coinPicture->rectTransform()->anchoredPosition = {0, 170};
    coinPicture->rectTransform()->sizeDelta = {240, 240};
    coinText = &DialogPanel::AddText(panel, "", 72, {0, 0}, {500, 100}, true);
    infoText = &DialogPanel::AddText(panel, "", 46, {0, -140}, {760, 150}, false);
    claimButton = &DialogPanel::AddButton(panel, "ClaimButton", "CLAIM", {0, -350}, {420, 140}, true);
    backButton = &DialogPanel::AddCloseButton(panel, "BackButton", {390, 440});
}

void WelcomeGiftPopup::Init(std::shared_ptr<InventoryCommit> giftCommit) {
    _giftCommit = std::move(giftCommit);
    delivered_ = false;
}

void WelcomeGiftPopup::OnPopupBeginShow() {
    Popup::OnPopupBeginShow();
    // Hiding removes these listeners, so showing again does not stack a second handler. Both
    // buttons claim, and both need enabling again since a claim switches them off.
    for (Button* button : {backButton, claimButton}) {
        button->AddListener([this] { OnClaimButtonClick(); });
        button->interactable = true;
    }
    const std::string amount = IntExtensionMethod::FormatWithComma(GiftAmount(_giftCommit));
    infoText->text = "Enjoy your welcome gift of " + amount + " FREE coins!";
    coinText->text = "+" + amount;
}

void WelcomeGiftPopup::OnClaimButtonClick() {
    backButton->interactable = false;
    claimButton->interactable = false;
    if (delivered_) return;
    // Deliver sets delivered_ before the hide starts, so OnPopupBeginHide finds nothing left to
    // do.
    Deliver();
    if (PopupManager::Instance) PopupManager::Instance->AnimateHidePopup(*this, [] {});
}

void WelcomeGiftPopup::OnPopupBeginHide() {
    Popup::OnPopupBeginHide();
    backButton->RemoveAllListeners();
    claimButton->RemoveAllListeners();
    // The back key closes without a button: the coins fly all the same, or the counter would
    // stay short of the stored amount until the next start.
    if (!delivered_) Deliver();
}

void WelcomeGiftPopup::Deliver() {
    delivered_ = true;
    // The landing callback captures this copy, so the commit lives on even if Init replaces
    // _giftCommit in the meantime.
    auto gift = _giftCommit;
    if (!gift || GiftAmount(gift) <= 0) return;
    const Vector3 from = coinPicture->position();
    if (TweenManager::Instance) {
        TweenManager::Instance->CreateTween(
            gift->GetInventoryDataList()->front(), from,
            [gift] {
                if (DataManager::Instance) DataManager::Instance->SubmitToInventory(gift);
            },
            [] {}, 1.0f);
    } else if (DataManager::Instance) {
        DataManager::Instance->SubmitToInventory(gift);
    }
    if (LogManager::Instance) LogManager::Instance->Log("WelcomeGiftClaimed");
}

}  // namespace lexiloop
