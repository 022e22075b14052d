#include "shell/popups/NoticePopup.h"

#include "platform/engine/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "shell/popups/DialogPanel.h"
#include "shell/popups/PopupManager.h"

namespace lexiloop {

namespace {
constexpr float PANEL_HEIGHT = 860;
}  // namespace

void NoticePopup::Awake() {
    Popup::Awake();
    Node& panel = DialogPanel::Build(node(), PANEL_HEIGHT);
    titleText = &DialogPanel::AddText(panel, "", 60, {0, PANEL_HEIGHT / 2 - 100}, {680, 90}, true);
    closeButton = &DialogPanel::AddCloseButton(panel, "CloseButton", {DialogPanel::WIDTH / 2 - 60, PANEL_HEIGHT / 2 - 60});
    messageText = &DialogPanel::AddText(panel, "", 36, {0, 20}, {780, 480}, false);
    okButton = &DialogPanel::AddButton(panel, "OkButton", "OK", {0, -PANEL_HEIGHT / 2 + 100}, {360, 130}, true);
}

void NoticePopup::Tell(const std::string& title, const std::string& message) {
    PopupManager* popups = PopupManager::Instance;
    if (!popups || !popups->noticePopup) return;
    NoticePopup& notice = *popups->noticePopup;
    notice.titleText->text = title;
    notice.messageText->text = message;
    if (!popups->IsPopupVisible(notice)) popups->AnimateShowPopup(notice, [] {});
}

void NoticePopup::OnPopupBeginShow() {
    Popup::OnPopupBeginShow();
    HideOnClick(*okButton);
    HideOnClick(*closeButton);
}

void NoticePopup::OnPopupBeginHide() {
    Popup::OnPopupBeginHide();
    okButton->RemoveAllListeners();
    closeButton->RemoveAllListeners();
}

}  // namespace lexiloop
