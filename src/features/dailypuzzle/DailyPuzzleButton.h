#pragma once

#include "shell/intro/LockableHomeButton.h"

namespace lexiloop {

class Node;

// The home screen's daily puzzle button: the new and complete badges, the lock below the unlock
// level, and the countdown to the next puzzle in its last hours, which also brings the next
// puzzle in when 14:00 passes while the button is shown. Lives on the button's node.
class DailyPuzzleButton : public LockableHomeButton {
public:
    static constexpr float LOCKED_TWEEN_SECONDS = 0.4f;

    static DailyPuzzleButton* Create(Node& parent);

    void Refresh();
    void ShowLockedTween();
    void ShowTimeArea();

    Node* dailyPuzzleNewBadge = nullptr;
    Node* dailyPuzzleCompleteBadge = nullptr;
    Node* dailyPuzzleLockedBadge = nullptr;
};

}  // namespace lexiloop
