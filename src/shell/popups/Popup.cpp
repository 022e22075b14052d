/*
 * Gives dialogs their shared machinery: MakeNode prepares an inactive node, Awake makes sure a
 * canvas group and an animator with both states are there, and OnAnimationFinish turns the end of
 * a clip into the pending completion step. PopupManager plays a state and then fills
 * OnCompleteCallback; the animator's end handler brings control back here to run it once.
 */
#include "shell/popups/Popup.h"

#include "platform/engine/Animator.h"
#include "platform/engine/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "shell/audio/AudioManager.h"
#include "shell/popups/PopupManager.h"

namespace lexiloop {

// Inactive from the start, so a popup just made does not count as on screen until a show activates
// it.
Node& Popup::MakeNode(Node& parent, const char* name) {
    Node* node = parent.CreateChild(name);
    node->AddComponent<RectTransform>()->Stretch();
    node->SetActive(false);
    return *node;
}

void Popup::Awake() {
    canvasGroup_ = node().GetComponent<CanvasGroup>();
    if (!canvasGroup_) canvasGroup_ = node().AddComponent<CanvasGroup>();
    animator_ = node().GetComponent<Animator>();
    if (!animator_) animator_ = node().AddComponent<Animator>();
    // A gentle fade and grow in, the reverse out; a popup class may put its own states in place.
    if (!animator_->HasState("Show")) {
        AnimationClip show(SHOW_SECONDS);
        show.Alpha("", {{0, 0}, {SHOW_SECONDS, 1, Ease::OutQuad}});
        show.Scale("", {{0, 0.9f}, {SHOW_SECONDS, 1, Ease::OutBack}});
        animator_->AddState("Show", std::move(show));
    }
    if (!animator_->HasState("Hide")) {
        AnimationClip hide(HIDE_SECONDS);
        hide.Alpha("", {{0, 1}, {HIDE_SECONDS, 0, Ease::InSine}});
        hide.Scale("", {{0, 1}, {HIDE_SECONDS, 0.9f, Ease::InSine}});
        animator_->AddState("Hide", std::move(hide));
    }
    // The handler keeps a weak handle, so an end event after the popup is gone finds nothing to
    // call.
    Weak<Popup> self(this);
    animator_->SetEndHandler([self](const std::string& state) {
        if (state != "Show" && state != "Hide") return;
        if (Popup* popup = self.Get()) popup->OnAnimationFinish();
    });
}

// Each call adds one more listener, so a call at every show needs the button cleared at every
// hide; otherwise one press would start several hides.
void Popup::HideOnClick(Button& button) {
    button.AddListener([this] {
        if (PopupManager::Instance) PopupManager::Instance->AnimateHidePopup(*this, [] {});
    });
}

void Popup::OnPopupBeginShow() {
    if (AudioManager::Instance) AudioManager::Instance->PlaySound(AudioManager::popupOpen);
}

void Popup::OnPopupBeginHide() {
    if (AudioManager::Instance) AudioManager::Instance->PlaySound(AudioManager::popupClose);
}

void Popup::OnAnimationFinish() {
    if (!OnCompleteCallback) return;
    // The step may start the next show or hide, which sets a new callback.
    auto callback = std::move(OnCompleteCallback);
    // A moved-from std::function may hold anything, so the slot is emptied by hand before the step
    // runs.
    OnCompleteCallback = nullptr;
    callback();
}

}  // namespace lexiloop
