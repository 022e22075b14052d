#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Weak.h"
#include "shell/intro/IntroSceneController.h"

namespace lexiloop {

// The home screen's scene object: tells the controller when it is enabled and disabled, which is
// when the buttons' handlers are bound and removed. Does not own the controller.
class IntroSceneObject : public Behaviour {
public:
    explicit IntroSceneObject(IntroSceneController& controller) : controller_(&controller) {}

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Weak<IntroSceneController> controller_;
};

}  // namespace lexiloop
