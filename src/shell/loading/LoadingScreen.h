#pragma once

#include <string>

namespace lexiloop {

class Button;
class Node;
class Slider;
class Text;

// The loading scene's screen, made in code: the title, the loading bar, the internet-required
// screen (hidden at first) and the screen offered when a service does not answer. The nodes
// belong to the scene root they are made under; this only points at them.
class LoadingScreen {
public:
    static LoadingScreen Build(Node& sceneRoot);

    void ShowRetry(const std::string& service);
    void HideRetry();

    Node* root = nullptr;
    Slider* loadingBar = nullptr;
    Node* internetRequiredUI = nullptr;
    Button* internetRequiredUICloseButton = nullptr;
    Node* retryUI = nullptr;
    Text* retryText = nullptr;
    Button* retryButton = nullptr;
    Button* quitButton = nullptr;
};

}  // namespace lexiloop
