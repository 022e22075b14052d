#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/RoutineRunner.h"

namespace lexiloop {

class Button;
class Text;

// The home screen's offer pill: shows how long the active special offer still runs, ticking
// while shown, and hides itself when the offer is over. Lives on the pill's button node.
class SpecialOfferButton : public Behaviour {
public:
    static constexpr float TIMER_INTERVAL = 0.2f;

    // Adds the countdown under the pill's label.
    static SpecialOfferButton* Attach(lexiloop::Button& pill);

    lexiloop::Button* Button = nullptr;
    Text* timeText = nullptr;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    RoutineRunner::Id timer_ = 0;
};

}  // namespace lexiloop
