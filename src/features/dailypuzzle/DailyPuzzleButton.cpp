#include "features/dailypuzzle/DailyPuzzleButton.h"

#include <string>

#include "core/flow/GameConfig.h"
#include "features/CountdownText.h"
#include "features/dailypuzzle/DailyPuzzleManager.h"
#include "core/data/DataManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/engine/TweenRunner.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/intro/HomeButtonFace.h"

namespace lexiloop {

namespace {
// Below the unlock level the plate is dimmed, alpha included.
constexpr float LOCKED_SHADE = 0.75f;
}  // namespace

DailyPuzzleButton* DailyPuzzleButton::Create(Node& parent) {
    HomeButtonFace face = HomeButtonFace::Build(parent, "DailyPuzzle", "Calendar", "DAILY");
    Node& node = face.button->node();
    auto* self = node.AddComponent<DailyPuzzleButton>();
    self->Button = face.button;
    self->bgImage = face.plate;
    self->unlockedText = face.label;
    self->lockedText = HomeButtonFace::Caption(node, "lockedText", "DAILY");
    self->lockedTweenText = HomeButtonFace::Caption(node, "lockedTweenText", "");
    self->timeArea = HomeButtonFace::TimeArea(node, &self->timeText);
    self->dailyPuzzleNewBadge = HomeButtonFace::Badge(node, "newBadge", HomeButtonFace::BADGE_RED, "NEW");
    self->dailyPuzzleCompleteBadge = HomeButtonFace::Badge(node, "completeBadge", HomeButtonFace::BADGE_GREEN, "", "Check");
    self->dailyPuzzleLockedBadge = HomeButtonFace::Badge(node, "lockedBadge", HomeButtonFace::BADGE_DARK, "", "Lock");
    return self;
}

void DailyPuzzleButton::Refresh() {
    const DailyPuzzleManager& daily = *DailyPuzzleManager::Instance;
    const DataManager& data = *DataManager::Instance;
    const bool unlocked = daily.IsUnlocked();
    dailyPuzzleNewBadge->SetActive(unlocked && !data.IsDailyPuzzleStarted());
    dailyPuzzleCompleteBadge->SetActive(unlocked && data.IsDailyPuzzleFinished());
    dailyPuzzleLockedBadge->SetActive(!unlocked);
    bgImage->color = unlocked ? HomeButtonFace::PLATE_COLOR
                              : HomeButtonFace::PLATE_COLOR * Color{LOCKED_SHADE, LOCKED_SHADE, LOCKED_SHADE, LOCKED_SHADE};
    // A running locked tween owns the label's place until it ends.
    const bool tweening = lockedTweenText->node().activeSelf();
    unlockedText->node().SetActive(unlocked);
    lockedText->node().SetActive(!unlocked && !tweening);
    if (unlocked && daily.IsCountdownTime()) {
        ShowTimeArea();
        return;
    }
    HideTimeArea();
}

void DailyPuzzleButton::ShowTimeArea() {
    HideTimeArea();
    timeArea->SetActive(true);
    countdown_ = engine().routines().Start(&node(), [this]() -> Routine {
        while (true) {
            const TimeSpan remaining = DailyPuzzleManager::Instance->GetRemainingTime();
            timeText->text = remaining.Days() > 0 ? "1 day" : CountdownText(remaining);
            if (remaining.Hours() >= 7) break;
            co_await WaitSeconds(0.1);
        }
        // The remaining time jumped up: 14:00 passed and the next puzzle is due.
        countdown_ = 0;
        DailyPuzzleManager::Instance->CheckTime();
        Refresh();
    });
}

void DailyPuzzleButton::HideTimeArea() {
    if (countdown_) engine().routines().Stop(countdown_);
    countdown_ = 0;
    timeArea->SetActive(false);
}

void DailyPuzzleButton::ShowLockedTween() {
    HomeButtonFace::PlayLockedTween(*lockedTweenText, *lockedText, GameConfig::DAILY_PUZZLE_UNLOCK_LEVEL, LOCKED_TWEEN_SECONDS);
}

}  // namespace lexiloop
