#pragma once

#include <functional>

#include "platform/engine/Behaviour.h"

namespace lexiloop {

class Button;
class Node;
class Text;

// The test ad itself: a canvas over the whole game with a countdown; the skip button closes it
// early, the close button appears when the countdown ends. The node owns it.
class TestAdScreen : public Behaviour {
public:
    static TestAdScreen* Open(Node& sceneRoot, float seconds);

    // Called once as the screen goes, with whether it was watched to the end.
    std::function<void(bool watched)> onClose;

    Button* skipButton = nullptr;
    Button* closeButton = nullptr;
    Text* countdownText = nullptr;
    float remaining = 0;

protected:
    void Update(float dt) override;

private:
    void Close(bool watched);
    bool closed_ = false;
};

}  // namespace lexiloop
