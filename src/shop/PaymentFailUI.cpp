/*
 * Builds a fixed failure message whose OK and close buttons do the same thing: hide the popup
 * through PopupManager. Their listeners are attached as it begins to show and removed as it begins
 * to hide.
 */
#include "shop/PaymentFailUI.h"

#include "platform/ui/Button.h"
#include "shell/popups/DialogPanel.h"
#include "shell/popups/PopupManager.h"

namespace lexiloop {

void PaymentFailUI::Awake() {
    Popup::Awake();
    Node& panel = DialogPanel::Build(node(), 700);
    DialogPanel::AddText(panel, "PURCHASE FAILED", 70, {0, 230}, {780, 100}, true);
    DialogPanel::AddText(panel, "Your purchase did not go through.\nYou have not been charged.", 44, {0, 50},
                         {760, 170}, false);
    okButton = &DialogPanel::AddButton(panel, "OkButton", "OK", {0, -210}, {380, 130}, true);
    backButton = &DialogPanel::AddCloseButton(panel, "BackButton", {390, 290});
}

void PaymentFailUI::OnPopupBeginShow() {
    Popup::OnPopupBeginShow();
    for (Button* button : {backButton, okButton}) button->AddListener([this] { OnBackButtonClick(); });
}

void PaymentFailUI::OnPopupBeginHide() {
    Popup::OnPopupBeginHide();
    // Without the removal the next showing would add a second listener, and one click would ask
    // for the hiding twice.
    backButton->RemoveAllListeners();
    okButton->RemoveAllListeners();
}

void PaymentFailUI::OnBackButtonClick() {
    if (PopupManager::Instance) PopupManager::Instance->AnimateHidePopup(*this, [] {});
}

}  // namespace lexiloop
