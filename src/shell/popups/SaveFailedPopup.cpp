#include "shell/popups/SaveFailedPopup.h"

#include "platform/engine/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "services/utils/PathLines.h"
#include "shell/popups/DialogPanel.h"

namespace lexiloop {

void SaveFailedPopup::Awake() {
    Popup::Awake();
    Node& panel = DialogPanel::Build(node(), 760);
    DialogPanel::AddText(panel, "Game not saved", 64, {0, 280}, {800, 90}, true);
    messageText = &DialogPanel::AddText(panel, "", 36, {0, 30}, {780, 360}, false);
    okButton = &DialogPanel::AddButton(panel, "OkButton", "OK", {0, -260}, {360, 130}, true);
}

std::string SaveFailedPopup::PlainCause(const std::string& cause) {
    struct Known {
        const char* reported;
        const char* told;
    };
    static constexpr Known KNOWN[] = {
        {"disk is full", "the disk is full"},
        {"readonly", "the file may not be written to"},
        {"read-only", "the file may not be written to"},
        {"permission", "the file may not be written to"},
        {"I/O error", "the disk reported an error"},
        {"locked", "another program holds the file"},
        {"busy", "another program holds the file"},
    };
    for (const Known& k : KNOWN)
        if (cause.find(k.reported) != std::string::npos) return k.told;
    return "the disk did not take it";
}

void SaveFailedPopup::Init(const std::string& cause, const std::string& file) {
    // A profile taken away under the game is told as the storage words it, for the player, with
    // what to do; there is no file to name then.
    if (cause.find(" was deleted") != std::string::npos) {
        messageText->text = "Your progress could not be saved: " + cause + ".";
        return;
    }
    std::string text = "Your progress could not be saved: " + PlainCause(cause) + ".";
    if (!file.empty()) text += " It is saved in\n" + PathLines::Break(file) + "\n";
    else text += " ";
    text += "Play on: Lexiloop keeps trying, and saves everything once it can.";
    messageText->text = text;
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
