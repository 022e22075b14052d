#pragma once

#include <functional>
#include <string>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Node.h"
#include "platform/engine/RoutineRunner.h"
#include "shell/intro/HomeButtonFace.h"

namespace lexiloop {

class Button;
class Image;
class Text;

// What the home buttons of features that open at a level share: the face with a locked label and
// the locked tween's caption, the dimmed plate below the unlock level, and the countdown pill,
// whose routine lives only while the pill shows. Lives on the button's node.
class LockableHomeButton : public Behaviour {
public:
    void HideTimeArea();

    lexiloop::Button* Button = nullptr;
    Image* bgImage = nullptr;
    Text* unlockedText = nullptr;
    Text* lockedText = nullptr;
    Text* lockedTweenText = nullptr;
    Node* timeArea = nullptr;
    Text* timeText = nullptr;

protected:
    // A T on a new face under `parent`, its fields filled; the caller adds the badges.
    template <class T>
    static T* Create(Node& parent, const std::string& name, const std::string& icon, const std::string& label,
                     const std::string& lockedLabel);

    // Shades the plate and swaps the labels; a running locked tween keeps the label's place.
    void ShowUnlocked(bool unlocked);
    void PlayLockedTween(int unlockLevel, float seconds);
    // Shows the pill and runs `body`; the routine clears countdown_ when it ends by itself.
    void StartCountdown(std::function<Routine()> body);

    RoutineRunner::Id countdown_ = 0;

private:
    static Node& FaceNode(const HomeButtonFace& face);
    void TakeFace(const HomeButtonFace& face, const std::string& lockedLabel);
};

template <class T>
T* LockableHomeButton::Create(Node& parent, const std::string& name, const std::string& icon, const std::string& label,
                              const std::string& lockedLabel) {
    HomeButtonFace face = HomeButtonFace::Build(parent, name, icon, label);
    auto* self = FaceNode(face).AddComponent<T>();
    self->TakeFace(face, lockedLabel);
    return self;
}

}  // namespace lexiloop
