/*
 * Builds the home screen's daily puzzle button with its three badges and keeps them in step with
 * the puzzle's state. Refresh reads the manager and the saved data, sets the badges and starts or
 * hides the countdown; when the countdown ends, its routine calls Refresh again.
 */
#include "features/dailypuzzle/DailyPuzzleButton.h"

#include "core/flow/GameConfig.h"
#include "features/CountdownText.h"
#include "features/dailypuzzle/DailyPuzzleManager.h"
#include "core/data/DataManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/ui/Text.h"
#include "shell/intro/HomeButtonFace.h"

namespace lexiloop {

DailyPuzzleButton* DailyPuzzleButton::Create(Node& parent) {
    auto* self = LockableHomeButton::Create<DailyPuzzleButton>(parent, "DailyPuzzle", "Calendar", "DAILY", "DAILY");
    Node& node = self->node();
    self->dailyPuzzleNewBadge = HomeButtonFace::Badge(node, "newBadge", HomeButtonFace::BADGE_RED, "NEW");
    self->dailyPuzzleCompleteBadge = HomeButtonFace::Badge(node, "completeBadge", HomeButtonFace::BADGE_GREEN, "", "Check");
    self->dailyPuzzleLockedBadge = HomeButtonFace::Badge(node, "lockedBadge", HomeButtonFace::BADGE_DARK, "", "Lock");
    return self;
}

void DailyPuzzleButton::Refresh() {
    const DailyPuzzleManager& daily = *DailyPuzzleManager::Instance;
    const DataManager& data = *DataManager::Instance;
    const bool unlocked = daily.IsUnlocked();
    // While the puzzle is locked the lock badge shows alone, whatever the saved data says.
    dailyPuzzleNewBadge->SetActive(unlocked && !data.IsDailyPuzzleStarted());
    dailyPuzzleCompleteBadge->SetActive(unlocked && data.IsDailyPuzzleFinished());
    dailyPuzzleLockedBadge->SetActive(!unlocked);
    ShowUnlocked(unlocked);
    if (unlocked && daily.IsCountdownTime()) {
        ShowTimeArea();
        return;
    }
    HideTimeArea();
}

void DailyPuzzleButton::ShowTimeArea() {
    // Refresh can come here repeatedly, so the old time area goes before a new countdown starts.
    HideTimeArea();
    StartCountdown([this]() -> Routine {
        while (true) {
            const TimeSpan remaining = DailyPuzzleManager::Instance->GetRemainingTime();
            timeText->text = remaining.Days() > 0 ? "1 day" : CountdownText(remaining);
            // Tested on the hour part after the text is written: 06:59:59 keeps ticking, 07:00:00
            // leaves the loop.
            if (remaining.Hours() >= 7) break;
            co_await WaitSeconds(0.1);
        }
        // The remaining time jumped up: 14:00 passed and the next puzzle is due.
        countdown_ = 0;
        // CheckTime goes first, so that Refresh reads the puzzle's state after it.
        DailyPuzzleManager::Instance->CheckTime();
        Refresh();
    });
}

void DailyPuzzleButton::ShowLockedTween() {
    PlayLockedTween(GameConfig::DAILY_PUZZLE_UNLOCK_LEVEL, LOCKED_TWEEN_SECONDS);
}

}  // namespace lexiloop
