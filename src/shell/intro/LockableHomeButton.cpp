/*
 * Switches a home button between its locked and unlocked looks. TakeFace has to fill the widget
 * pointers before the other methods run, as they use them unchecked. The captions and the pill are
 * shown by switching their nodes, and countdown_ ties the pill to its running routine.
 */
#include "shell/intro/LockableHomeButton.h"

#include <utility>

#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace lexiloop {

namespace {
// Below the unlock level the plate is dimmed, alpha included.
constexpr float LOCKED_SHADE = 0.75f;
}  // namespace

Node& LockableHomeButton::FaceNode(const HomeButtonFace& face) { return face.button->node(); }

void LockableHomeButton::TakeFace(const HomeButtonFace& face, const std::string& lockedLabel) {
    Node& button = face.button->node();
    Button = face.button;
    bgImage = face.plate;
    unlockedText = face.label;
    lockedText = HomeButtonFace::Caption(button, "lockedText", lockedLabel);
    lockedTweenText = HomeButtonFace::Caption(button, "lockedTweenText", "");
    timeArea = HomeButtonFace::TimeArea(button, &timeText);
}

void LockableHomeButton::ShowUnlocked(bool unlocked) {
    // Both shades start from PLATE_COLOR and not from the current colour, so repeated calls do not
    // darken the plate further. A channel of 1.0 becomes 0.75 when locked.
    bgImage->color = unlocked ? HomeButtonFace::PLATE_COLOR
                              : HomeButtonFace::PLATE_COLOR * Color{LOCKED_SHADE, LOCKED_SHADE, LOCKED_SHADE, LOCKED_SHADE};
    const bool tweening = lockedTweenText->node().activeSelf();
    unlockedText->node().SetActive(unlocked);
    lockedText->node().SetActive(!unlocked && !tweening);
}

void LockableHomeButton::PlayLockedTween(int unlockLevel, float seconds) {
    HomeButtonFace::PlayLockedTween(*lockedTweenText, *lockedText, unlockLevel, seconds);
}

void LockableHomeButton::StartCountdown(std::function<Routine()> body) {
    timeArea->SetActive(true);
    countdown_ = engine().routines().Start(&node(), std::move(body));
}

void LockableHomeButton::HideTimeArea() {
    // An id of 0 means no countdown is running, and then the call only hides the pill.
    if (countdown_) engine().routines().Stop(countdown_);
    countdown_ = 0;
    timeArea->SetActive(false);
}

}  // namespace lexiloop
