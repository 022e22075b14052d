#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/RoutineRunner.h"

namespace lexiloop {

class Button;
class Image;
class Node;
class Text;

// The home screen's daily puzzle button: the new and complete badges, the lock below the unlock
// level, and the countdown to the next puzzle in its last hours, which also brings the next
// puzzle in when 14:00 passes while the button is shown. Lives on the button's node.
class DailyPuzzleButton : public Behaviour {
public:
    static constexpr float LOCKED_TWEEN_SECONDS = 0.4f;

    static DailyPuzzleButton* Create(Node& parent);

    void Refresh();
    void ShowLockedTween();
    void ShowTimeArea();
    void HideTimeArea();

    lexiloop::Button* Button = nullptr;
    Image* bgImage = nullptr;
    Node* dailyPuzzleNewBadge = nullptr;
    Node* dailyPuzzleCompleteBadge = nullptr;
    Node* dailyPuzzleLockedBadge = nullptr;
    Text* unlockedText = nullptr;
    Text* lockedText = nullptr;
    Text* lockedTweenText = nullptr;
    Node* timeArea = nullptr;
    Text* timeText = nullptr;

private:
    RoutineRunner::Id countdown_ = 0;
};

}  // namespace lexiloop
