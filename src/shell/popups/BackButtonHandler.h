#pragma once

#include "platform/engine/Behaviour.h"

namespace lexiloop {

// The device back key (Escape on the desktop), checked every frame: it closes the top popup,
// or asks to quit on the home screen, or leaves a level for the home screen.
class BackButtonHandler : public Behaviour {
public:
    // What one press does; Update calls it when the key went down this frame.
    static void OnBackKey();

protected:
    void Update(float dt) override;
};

}  // namespace lexiloop
