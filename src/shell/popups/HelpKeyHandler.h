#pragma once

#include "platform/engine/Behaviour.h"

namespace lexiloop {

// F1 or a typed "?" on the home screen or in a level opens the how-to-play card, when no other
// dialog is up and no swipe is held.
class HelpKeyHandler : public Behaviour {
public:
    static const char* const HOW_TO_PLAY_TITLE;
    static const char* const HOW_TO_PLAY;
    static void OnHelpKey();

protected:
    void Update(float dt) override;
};

}  // namespace lexiloop
