/*
 * Shows a fixed message with a single OK button, whose click asks QuitService to quit and does
 * nothing when there is no service. The listener is added at each show and removed at each hide,
 * so repeated shows do not stack it. The click does not hide the popup.
 */
#include "shell/popups/ErrorPopup.h"

#include "platform/QuitService.h"
#include "platform/engine/Node.h"
#include "platform/ui/Button.h"
#include "shell/popups/DialogPanel.h"

namespace lexiloop {

void ErrorPopup::Awake() {
    Popup::Awake();
    Node& panel = DialogPanel::Build(node(), 620);
    DialogPanel::AddText(panel, "Something went wrong", 64, {0, 200}, {800, 90}, true);
    DialogPanel::AddText(panel, "Lexiloop has to close. Your progress is saved.", 44, {0, 60}, {760, 160}, false);
    okButton = &DialogPanel::AddButton(panel, "OkButton", "OK", {0, -170}, {360, 130}, true);
}

void ErrorPopup::OnPopupBeginShow() {
    Popup::OnPopupBeginShow();
    okButton->AddListener([this] { OnButtonClick(); });
}

void ErrorPopup::OnPopupBeginHide() {
    Popup::OnPopupBeginHide();
    okButton->RemoveAllListeners();
}

void ErrorPopup::OnButtonClick() {
    if (QuitService::Instance) QuitService::Instance->Quit();
}

}  // namespace lexiloop
