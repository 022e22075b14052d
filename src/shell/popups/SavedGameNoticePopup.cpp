#include "shell/popups/SavedGameNoticePopup.h"

#include "platform/engine/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "shell/popups/DialogPanel.h"

namespace lexiloop {

void SavedGameNoticePopup::Awake() {
    Popup::Awake();
    Node& panel = DialogPanel::Build(node(), 760);
    DialogPanel::AddText(panel, "Saved game damaged", 64, {0, 280}, {800, 90}, true);
    messageText = &DialogPanel::AddText(panel, "", 38, {0, 40}, {780, 340}, false);
    okButton = &DialogPanel::AddButton(panel, "OkButton", "OK", {0, -260}, {360, 130}, true);
}

void SavedGameNoticePopup::Init(const std::string& backupFile, const std::vector<std::string>& members,
                               bool levelAndInventoryKept) {
    if (!members.empty()) {
        // At most a few names: a long list would run off the panel, and the log has them all.
        constexpr std::size_t SHOWN = 3;
        std::string names;
        for (std::size_t i = 0; i < members.size() && i < SHOWN; ++i) names += (i ? ", " : "") + members[i];
        if (members.size() > SHOWN) names += " and " + std::to_string(members.size() - SHOWN) + " more";
        messageText->text = "Part of your saved game could not be read (" + names +
                            ") and starts again from its usual value. The saved game as it was is kept" +
                            (backupFile.empty() ? std::string(" in the cloud save.") : " in\n" + backupFile);
        return;
    }
    messageText->text = std::string(levelAndInventoryKept
                                        ? "Your saved game could not be read. Your level, coins and boosters were "
                                          "recovered; the rest of it starts anew. A copy of the old one was kept"
                                        : "Your saved game could not be read, so a new one was started. A copy of the "
                                          "old one was kept") +
                        (backupFile.empty() ? std::string(" in the cloud save.") : " in\n" + backupFile);
}

void SavedGameNoticePopup::InitLost() {
    messageText->text = "Your saved game was lost. Your level, coins and boosters were recovered; the rest of it "
                        "(the level in progress, quests and events) starts anew.";
}

void SavedGameNoticePopup::InitDamagedDatabase(const std::string& keptFile, bool savedGameRecovered,
                                               bool levelAndInventoryKept) {
    messageText->text = std::string("The file your game is kept in was damaged. ") +
                        (savedGameRecovered      ? "Your saved game was recovered from it."
                         : levelAndInventoryKept ? "Your level, coins and boosters were recovered from it; the rest of "
                                                   "your saved game (the level in progress, quests and events) starts anew."
                                                 : "Your saved game could not be recovered from it, so a new one was started.") +
                        " The damaged file was kept as\n" + keptFile;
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
