#pragma once

#include <functional>

#include "platform/engine/Behaviour.h"
#include "platform/ui/Button.h"

namespace lexiloop {

class Animator;
class Node;

// The play screen's share-for-help button: opens the popup with a picture of the level to send
// to a friend. Costs nothing. Owns its node tree; the wheel's swipe state comes through a hook.
class ShareHelpButton : public Behaviour {
public:
    static constexpr float SIZE = 170.0f;  // as the booster buttons
    static constexpr float REMINDER_SECONDS = 0.8f;

    static ShareHelpButton* Create(Node& parent);

    // The press handler (its name kept from the booster buttons it was modelled on).
    void OnDartButtonClick();
    void AnimateReminder();

    Button* button = nullptr;
    Animator* animator = nullptr;
    std::function<bool()> isSwipeInProgress;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Button::HandlerId clickHandler_ = 0;
};

}  // namespace lexiloop
