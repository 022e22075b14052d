#include "shell/popups/SavedGameBehindPopup.h"

#include "core/data/DataManager.h"
#include "core/flow/GameStateManager.h"
#include "platform/engine/Node.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "shell/popups/DialogPanel.h"
#include "shell/popups/PopupManager.h"

namespace lexiloop {

namespace {

Text& Label(Button& button) { return *button.node().Find("Label")->GetComponent<Text>(); }

}  // namespace

void SavedGameBehindPopup::Awake() {
    Popup::Awake();
    Node& panel = DialogPanel::Build(node(), 760);
    DialogPanel::AddText(panel, "Saved game behind", 64, {0, 280}, {800, 90}, true);
    messageText = &DialogPanel::AddText(panel, "", 38, {0, 60}, {780, 300}, false);
    restoreButton = &DialogPanel::AddButton(panel, "RestoreButton", "", {-200, -260}, {340, 130}, true);
    keepButton = &DialogPanel::AddButton(panel, "KeepButton", "", {200, -260}, {340, 130}, false);
}

void SavedGameBehindPopup::Init(const SavedGameBehind& behind) {
    const std::string stored = std::to_string(behind.storedLevel);
    const bool newer = !behind.newerDocument.empty();
    messageText->text = "Your saved game is at level " + stored + ", but you had reached level " +
                        std::to_string(behind.reachedLevel) + " on this computer. " +
                        (newer ? "A copy of the game at level " + std::to_string(behind.newerLevel) +
                                     " was found. Which one do you want to play?"
                               : std::string("No newer copy of it was found here, so you play on from level ") + stored +
                                     ".");
    restoreButton->node().SetActive(newer);
    if (newer) Label(*restoreButton).text = "LEVEL " + std::to_string(behind.newerLevel);
    Label(*keepButton).text = newer ? "LEVEL " + stored : std::string("OK");
    // Alone, the one button takes the middle.
    keepButton->node().rectTransform()->anchoredPosition = {newer ? 200.0f : 0.0f, -260};
}

void SavedGameBehindPopup::OnPopupBeginShow() {
    Popup::OnPopupBeginShow();
    restoreButton->AddListener([this] { OnRestoreButtonClick(); });
    keepButton->AddListener([this] { OnKeepButtonClick(); });
}

void SavedGameBehindPopup::OnPopupBeginHide() {
    Popup::OnPopupBeginHide();
    restoreButton->RemoveAllListeners();
    keepButton->RemoveAllListeners();
}

void SavedGameBehindPopup::OnRestoreButtonClick() {
    if (DataManager::Instance && DataManager::Instance->RestoreNewerGame() && GameStateManager::Instance)
        GameStateManager::Instance->BackToIntro();
    if (PopupManager::Instance) PopupManager::Instance->AnimateHidePopup(*this, [] {});
}

void SavedGameBehindPopup::OnKeepButtonClick() {
    if (DataManager::Instance) DataManager::Instance->KeepStoredGame();
    if (PopupManager::Instance) PopupManager::Instance->AnimateHidePopup(*this, [] {});
}

}  // namespace lexiloop
