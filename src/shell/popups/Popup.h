#pragma once

#include <functional>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Node.h"

namespace lexiloop {

class Animator;
class Button;
class CanvasGroup;

// Base of every dialog: a behaviour on the popup's root node, which also carries its canvas group
// and an animation controller with the states "Show" and "Hide". Shown and hidden only through
// PopupManager, which calls the hooks below in this order. The node owns the popup.
class Popup : public Behaviour {
public:
    static constexpr float SHOW_SECONDS = 0.25f;
    static constexpr float HIDE_SECONDS = 0.2f;

    // A popup of class T on a new, inactive child of `parent` (a node under a canvas), with its
    // canvas group and the default show and hide animations.
    template <class T>
    static T* Create(Node& parent, const char* name);

    virtual bool HideGameOnShow() const = 0;
    virtual bool CanOpen() const { return true; }
    virtual bool CanClose() const { return true; }
    // Overrides call the base first: it plays the popup sound.
    virtual void OnPopupBeginShow();
    virtual void OnPopupShown() {}
    virtual void OnPopupBeginHide();
    virtual void OnPopupHidden() {}

    // The end of the "Show" and of the "Hide" animation lands here.
    void OnAnimationFinish();

    CanvasGroup* canvasGroup() const { return canvasGroup_; }
    Animator* animator() const { return animator_; }

    // One slot serves the show and the hide: each new one replaces what the last left pending.
    std::function<void()> OnCompleteCallback;

protected:
    void Awake() override;
    // Makes a press of the button hide this popup through the popup manager.
    void HideOnClick(Button& button);

private:
    static Node& MakeNode(Node& parent, const char* name);
    CanvasGroup* canvasGroup_ = nullptr;
    Animator* animator_ = nullptr;
};

template <class T>
T* Popup::Create(Node& parent, const char* name) {
    return MakeNode(parent, name).AddComponent<T>();
}

}  // namespace lexiloop
