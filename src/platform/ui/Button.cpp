/*
 * Turns pointer calls into handler runs and a tint. The pointer methods maintain two flags, one
 * for a press that began here and one for that press being over the button now, and ApplyTint
 * derives the colour from them and from interactability. Clicks go through Click, which checks
 * interactability itself.
 */
#include "platform/ui/Button.h"

#include "platform/engine/Dispatch.h"
#include "platform/engine/Node.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"

namespace lexiloop {

void Button::Awake() {
    if (!targetGraphic) targetGraphic = node().GetComponent<Graphic>();
}

Button::HandlerId Button::AddListener(Handler handler) {
    // Ids count up and are not reused after removal, so an old id cannot remove a newer handler.
    HandlerId id = nextId_++;
    handlers_.emplace_back(id, std::move(handler));
    return id;
}

void Button::RemoveListener(HandlerId id) {
    std::erase_if(handlers_, [id](auto& h) { return h.first == id; });
}

void Button::RemoveAllListeners() { handlers_.clear(); }

bool Button::IsInteractable() const {
    return interactable && isActiveAndEnabled() && CanvasGroup::AllowsInteraction(node());
}

void Button::Click() {
    if (!IsInteractable()) return;
    // A handler may remove handlers or disable the button; run the ones present at the click.
    auto snapshot = handlers_;
    // A handler may also destroy this button, so the weak reference is checked before each further
    // handler.
    Weak<Behaviour> self(this);
    for (auto& [id, handler] : snapshot) {
        if (!self) return;
        SafeCall("Button handler", handler);
    }
}

void Button::OnPointerDown(const PointerEvent&) {
    held_ = true;
    pressed_ = true;
    ApplyTint();
}

void Button::OnPointerUp(const PointerEvent&) {
    held_ = false;
    pressed_ = false;
    ApplyTint();
}

void Button::OnPointerEnter(const PointerEvent&) {
    // The held flag survives an exit, so sliding off and back on shows the press again; entering
    // without a press does not.
    if (held_) pressed_ = true;
    ApplyTint();
}

void Button::OnPointerExit(const PointerEvent&) {
    pressed_ = false;
    ApplyTint();
}

void Button::ApplyTint() {
    if (!targetGraphic) return;
    // Not being interactable wins over being pressed.
    targetGraphic->stateTint = !IsInteractable() ? disabledTint : pressed_ ? pressedTint : normalTint;
}

}  // namespace lexiloop
