/*
 * Shows a fixed thank-you panel with the version, closed by its OK button. The texts are made once
 * in Awake and not kept, so only okButton is used later.
 */
#include "shell/popups/MarketingOutroPopup.h"

#include <string>

#include "platform/engine/Node.h"
#include "platform/ui/Button.h"
#include "shell/popups/DialogPanel.h"

namespace lexiloop {

void MarketingOutroPopup::Awake() {
    Popup::Awake();
    Node& panel = DialogPanel::Build(node(), 720);
    DialogPanel::AddText(panel, "Lexiloop", 72, {0, 250}, {780, 100}, true);
    DialogPanel::AddText(panel, "Thanks for playing!", 50, {0, 130}, {780, 80}, false);
    // The std::string in the middle makes both plus signs join strings, as two bare literals
    // cannot be added.
    DialogPanel::AddText(panel,
                         "Made by the Lexiloop developers. Words from Debian's English word lists. Version " +
                             std::string(LEXILOOP_VERSION) + ".",
                         36, {0, -10}, {760, 150}, false);
    okButton = &DialogPanel::AddButton(panel, "OkButton", "OK", {0, -230}, {360, 130}, true);
}

void MarketingOutroPopup::OnPopupBeginShow() {
    Popup::OnPopupBeginShow();
    HideOnClick(*okButton);
}

void MarketingOutroPopup::OnPopupBeginHide() {
    Popup::OnPopupBeginHide();
    // Leaves the button without listeners, so the next show starts from none.
    okButton->RemoveAllListeners();
}

}  // namespace lexiloop
