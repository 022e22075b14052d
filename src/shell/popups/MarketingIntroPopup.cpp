#include "shell/popups/MarketingIntroPopup.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/engine/TweenRunner.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "shell/popups/DialogPanel.h"
#include "shell/popups/MarketingOutroPopup.h"
#include "shell/popups/PopupManager.h"

namespace lexiloop {

namespace {
constexpr float GROW_SECONDS = 5;
constexpr float GROWN_SCALE = 1.05f;
}  // namespace

void MarketingIntroPopup::Awake() {
    Popup::Awake();
    Node& panel = DialogPanel::Build(node(), 1500);
    // The title like every dialog's: large, bold, in the panel's ink, above the growing text.
    titleText = &DialogPanel::AddText(panel, "", 72, {0, 640}, {780, 110}, true);
    mainText = &DialogPanel::AddText(panel, "", 46, {0, 40}, {780, 1040}, false);
    mainText->lineSpacing = 1.15f;
    aboutButton = &DialogPanel::AddNeutralButton(panel, "AboutButton", "ABOUT", {-200, -610}, {330, 130});
    closeButton = &DialogPanel::AddButton(panel, "CloseButton", "GOT IT", {200, -610}, {330, 130}, true);
}

void MarketingIntroPopup::Init(const std::string& content) { mainText->text = content; }

void MarketingIntroPopup::SetTitle(const std::string& title) { titleText->text = title; }

void MarketingIntroPopup::OnPopupBeginShow() {
    Popup::OnPopupBeginShow();
    // Hiding does not stop the tween, so one from an earlier showing may still be running and
    // would compete with the new one for the scale. The reset to 1 then lets each show grow from 1
    // to 1.05.
    if (grow_) grow_->Kill();
    Node* text = &mainText->node();
    text->SetLocalScale(1.0f);
    grow_ = engine().tweens().Scale(text, GROWN_SCALE, GROW_SECONDS);
    HideOnClick(*closeButton);
    // The card does not hide itself before it asks for the next panel.
    aboutButton->AddListener([] {
        PopupManager* popups = PopupManager::Instance;
        if (popups && popups->popupMarketingOutro) popups->AnimateShowPopup(*popups->popupMarketingOutro, [] {});
    });
}

void MarketingIntroPopup::OnPopupBeginHide() {
    Popup::OnPopupBeginHide();
    closeButton->RemoveAllListeners();
    aboutButton->RemoveAllListeners();
}

}  // namespace lexiloop
