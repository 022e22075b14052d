#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/RoutineRunner.h"

namespace lexiloop {

class Button;
class Node;
class Text;

// The home screen's offer button: shows how long the active special offer still runs, ticking
// while shown, and hides itself when the offer is over. Lives on the button's node.
class SpecialOfferButton : public Behaviour {
public:
    static constexpr float TIMER_INTERVAL = 0.2f;

    static SpecialOfferButton* Create(Node& parent);

    lexiloop::Button* Button = nullptr;
    Node* timeArea = nullptr;
    Text* timeText = nullptr;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    RoutineRunner::Id timer_ = 0;
};

}  // namespace lexiloop
