#include "shell/popups/QuitConfirmationUI.h"

#include "core/flow/FirebaseInit.h"
#include "platform/QuitService.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Input.h"
#include "platform/engine/Node.h"
#include "platform/ui/Button.h"
#include "shell/popups/DialogPanel.h"
#include "shell/popups/PopupManager.h"

namespace lexiloop {

void QuitConfirmationUI::Awake() {
    Popup::Awake();
    Node& panel = DialogPanel::Build(node(), 560);
    DialogPanel::AddText(panel, "Leave Lexiloop?", 64, {0, 170}, {780, 90}, true);
    DialogPanel::AddText(panel, "Your progress is saved.", 44, {0, 60}, {780, 80}, false);
    NoButton = &DialogPanel::AddButton(panel, "NoButton", "NO", {-200, -140}, {320, 130}, true);
    YesButton = &DialogPanel::AddButton(panel, "YesButton", "YES", {200, -140}, {320, 130}, false);
    backButton = &DialogPanel::AddCloseButton(panel, "BackButton", {390, 230});
}

// Runs at each show, so without the clearing in OnPopupBeginHide a second show would make one
// press fire twice.
void QuitConfirmationUI::OnPopupBeginShow() {
    Popup::OnPopupBeginShow();
    backButton->AddListener([this] { OnBackButtonClick(); });
    YesButton->AddListener([this] { OnYesButtonClick(); });
    NoButton->AddListener([this] { OnNoButtonClick(); });
}

void QuitConfirmationUI::OnPopupBeginHide() {
    Popup::OnPopupBeginHide();
    backButton->RemoveAllListeners();
    YesButton->RemoveAllListeners();
    NoButton->RemoveAllListeners();
}

void QuitConfirmationUI::Update(float) {
    // Enter answers the question (Escape, the back key, already closes it).
    PopupManager* popups = PopupManager::Instance;
    if (!popups || popups->GetActivePopup() != this || !YesButton->interactable) return;
    if (engine().input().GetKeyDown(Key::Return) && YesButton->listenerCount() > 0) OnYesButtonClick();
}

// Firebase goes down before the quit is asked for; either step is skipped when its service has no
// instance.
void QuitConfirmationUI::OnYesButtonClick() {
    if (FirebaseInit::Instance) FirebaseInit::Instance->ShutdownDefaultApp();
    if (QuitService::Instance) QuitService::Instance->Quit();
}

void QuitConfirmationUI::OnNoButtonClick() { OnBackButtonClick(); }

void QuitConfirmationUI::OnBackButtonClick() {
    if (PopupManager::Instance) PopupManager::Instance->AnimateHidePopup(*this, [] {});
}

}  // namespace lexiloop
