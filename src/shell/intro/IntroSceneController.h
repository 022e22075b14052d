#pragma once

namespace lexiloop {

// The home screen. This part tracks whether it is up, which the game flow switches; its
// buttons, texts and animations come with the intro screen itself.
class IntroSceneController {
public:
    static IntroSceneController* Instance;

    void Clear() {}
    void Init() {}
    void Show() { isShown = true; }
    void Hide() { isShown = false; }
    void AnimateInit() {}

    bool isShown = false;
};

}  // namespace lexiloop
