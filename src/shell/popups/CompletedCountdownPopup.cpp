#include "shell/popups/CompletedCountdownPopup.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "shell/popups/DialogPanel.h"
#include "shell/popups/PopupManager.h"
#include "shell/rewards/SpriteReferences.h"

namespace lexiloop {

void CompletedCountdownPopup::Awake() {
    Popup::Awake();
    Node& panel = DialogPanel::Build(node(), 760);
    // A tap beside the panel closes it too.
    outsideButton = node().Find("Backdrop")->AddComponent<Button>();
    DialogPanel::AddText(panel, TitleText(), 68, {0, 270}, {780, 100}, true);
    Node* mark = panel.CreateChild("Check");
    auto* check = mark->AddComponent<Image>();
    check->preserveAspect = true;
    check->raycastTarget = false;
    if (SpriteReferences::Instance) check->texture = SpriteReferences::Instance->checkSprite.texture;
    mark->rectTransform()->anchoredPosition = {0, 110};
    mark->rectTransform()->sizeDelta = {160, 160};
    remainingTimeText = &DialogPanel::AddText(panel, "", 52, {0, -60}, {780, 100}, true);
    backButton = &DialogPanel::AddButton(panel, "BackButton", "OK", {0, -240}, {420, 140}, true);
}

void CompletedCountdownPopup::OnPopupBeginShow() {
    Popup::OnPopupBeginShow();
    for (Button* button : {backButton, outsideButton}) {
        // Old listeners go first, so a second show without a hide in between does not run the
        // handler twice for one tap.
        button->RemoveAllListeners();
        button->AddListener([this] { OnBackButtonClick(); });
    }
    // The routine starts only in OnPopupShown, so the line is filled here to keep an old time from
    // showing until then.
    RefreshTimeText();
}

void CompletedCountdownPopup::OnPopupShown() {
    // Keeps at most one routine writing the text. On the first show this passes 0, the id that
    // stands for none.
    engine().routines().Stop(refresh_);
    refresh_ = engine().routines().Start(&node(), [this]() -> Routine {
        // The loop has no end of its own, so OnPopupBeginHide has to stop it.
        while (true) {
            RefreshTimeText();
            co_await WaitSeconds(REFRESH_SECONDS);
        }
    });
}

void CompletedCountdownPopup::OnPopupBeginHide() {
    Popup::OnPopupBeginHide();
    backButton->RemoveAllListeners();
    outsideButton->RemoveAllListeners();
    engine().routines().Stop(refresh_);
    refresh_ = 0;
}

void CompletedCountdownPopup::RefreshTimeText() { remainingTimeText->text = RemainingTimeLine(); }

void CompletedCountdownPopup::OnBackButtonClick() {
    if (PopupManager::Instance) PopupManager::Instance->AnimateHidePopup(*this, [] {});
}

}  // namespace lexiloop
