#pragma once

#include "platform/engine/Behaviour.h"

namespace lexiloop {

// Guards the main scene: opened without the loading scene (so no service was brought up), it
// sends the game back through the loading scene.
class EditorPlayControl : public Behaviour {
public:
    // Set by the start-up as it begins; every main scene that starts clears it again.
    static bool isStartedFromLoadingScene;

protected:
    void Start() override;
};

}  // namespace lexiloop
