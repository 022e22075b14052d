#include "shell/popups/SavedGameNoticePopup.h"

#include <filesystem>
#include <string>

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

namespace {

// Where the copy of an unreadable saved game went: its folder, on lines of its own. The copy's own
// name is made of internal names a player need not read (and would be cut mid-word).
std::string KeptIn(const std::string& backupFile) {
    if (backupFile.empty()) return " in the cloud save.";
    const std::string folder = std::filesystem::path(backupFile).parent_path().string();
    return " in the folder\n" + PathLines::Break(folder) + "\n(the newest file there)";
}

}  // namespace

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
                            KeptIn(backupFile);
        return;
    }
    messageText->text = std::string(levelAndInventoryKept
                                        ? "Your saved game could not be read. Your level, coins and boosters were "
                                          "recovered; the rest of it starts anew. A copy of the old one was kept"
                                        : "Your saved game could not be read, so a new one was started. A copy of the "
                                          "old one was kept") +
                        KeptIn(backupFile);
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
                        " The damaged file was kept as\n" + PathLines::Break(keptFile);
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
