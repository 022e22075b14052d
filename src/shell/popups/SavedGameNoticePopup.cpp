#include "shell/popups/SavedGameNoticePopup.h"

#include <filesystem>

#include "platform/engine/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "services/utils/PathLines.h"
#include "shell/popups/DialogPanel.h"

namespace lexiloop {

void SavedGameNoticePopup::Awake() {
    Popup::Awake();
    Node& panel = DialogPanel::Build(node(), 760);
    DialogPanel::AddText(panel, "Saved game damaged", 64, {0, 280}, {800, 90}, true);
    messageText = &DialogPanel::AddText(panel, "", 36, {0, 30}, {780, 360}, false);
    okButton = &DialogPanel::AddButton(panel, "OkButton", "OK", {0, -260}, {360, 130}, true);
}

void SavedGameNoticePopup::Init(const std::string& backupFile) {
    // The folder, not the copy's own name: that is made of internal names a player need not read.
    const std::string folder = std::filesystem::path(backupFile).parent_path().string();
    messageText->text = "Your saved game could not be read, so a new one was started. A copy of the old one was kept" +
                        (backupFile.empty() ? std::string(" in the cloud save.")
                                            : " in the folder\n" + PathLines::Break(folder) + "\n(the newest file there)");
}

void SavedGameNoticePopup::InitDamagedDatabase(const std::string& keptFile, bool savedGameRecovered) {
    messageText->text = std::string("The file your game is kept in was damaged. ") +
                        (savedGameRecovered ? "Your saved game was recovered from it"
                                            : "Your saved game could not be recovered from it, so a new one was started") +
                        ". The damaged file was kept as\n" + PathLines::Break(keptFile);
}

void SavedGameNoticePopup::OnPopupBeginShow() {
    Popup::OnPopupBeginShow();
    HideOnClick(*okButton);
}

void SavedGameNoticePopup::OnPopupBeginHide() {
    Popup::OnPopupBeginHide();
    okButton->RemoveAllListeners();
}

}  // namespace lexiloop
