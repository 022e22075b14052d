/*
 * Builds a one-button panel whose message stays empty until Init fills in the cause, and lets OK
 * hide it through the popup manager.
 */
#include "shell/popups/SaveFailedPopup.h"

#include "platform/engine/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "shell/popups/DialogPanel.h"

namespace lexiloop {

void SaveFailedPopup::Awake() {
    Popup::Awake();
    Node& panel = DialogPanel::Build(node(), 760);
    DialogPanel::AddText(panel, "Game not saved", 64, {0, 280}, {800, 90}, true);
    messageText = &DialogPanel::AddText(panel, "", 38, {0, 40}, {780, 340}, false);
    okButton = &DialogPanel::AddButton(panel, "OkButton", "OK", {0, -260}, {360, 130}, true);
}

// Needs Awake to have made messageText. SaveFailureWatcher calls it before the show and again each
// frame while the popup is up, so a changed cause replaces the text.
void SaveFailedPopup::Init(const std::string& cause) {
    messageText->text = "Your progress could not be saved (" + cause +
                        "). You can play on: Lexiloop keeps trying, and everything is saved once a save gets through.";
}

void SaveFailedPopup::OnPopupBeginShow() {
    Popup::OnPopupBeginShow();
    HideOnClick(*okButton);
}

void SaveFailedPopup::OnPopupBeginHide() {
    Popup::OnPopupBeginHide();
    okButton->RemoveAllListeners();
}

}  // namespace lexiloop
