#pragma once

#include <functional>
#include <optional>
#include <string_view>

#include "shell/tutorials/TutorialType.h"

namespace lexiloop {

// Decides which one-time tutorial starts when a level opens and records its completion in the
// player data. The overlay, the letter wheel and the sounds are reached through hooks that
// their owners fill in; an empty hook does nothing.
class TutorialManager {
public:
    static TutorialManager* Instance;

    TutorialManager() = default;
    TutorialManager(const TutorialManager&) = delete;
    TutorialManager& operator=(const TutorialManager&) = delete;

    bool isTutorialActive = false;

    // Presentation hooks, borrowed.
    std::function<void()> lockWheelActions;
    std::function<void()> unlockWheelActions;
    std::function<void(TutorialType)> showOverlay;  // show and set up the overlay for the type
    std::function<void(TutorialType)> hideOverlay;  // take it down and hide it
    std::function<void(std::string_view clip)> playSound;
    std::function<void()> selectionStarted;  // forwarded while a tutorial shows
    std::function<void()> selectionEnded;
    // Whether the play screen has what the tutorial points at (the wheel, a booster's button);
    // a tutorial that could not be shown is not started. Empty: everything can be shown.
    std::function<bool(TutorialType)> canShow;

    // Starts at most one tutorial, matching the player's level exactly.
    void CheckStartTutorial();
    void StartTutorial(TutorialType type);
    // Only the tutorial that is showing completes, and only by its own action.
    void CompleteTutorial(TutorialType type);
    // Takes a tutorial still showing down when its level is left; not completed, it shows again.
    void StopTutorial();
    std::optional<TutorialType> ActiveTutorial() const { return active_; }
    bool IsTutorialComplete(TutorialType type) const;
    bool IsTutorialActive() const { return isTutorialActive; }
    void OnSelectionStarted();
    void OnSelectionEnded();

private:
    std::optional<TutorialType> active_;
};

}  // namespace lexiloop
