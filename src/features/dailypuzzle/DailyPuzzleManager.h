#pragma once

#include <memory>

#include "core/data/InventoryCommit.h"
#include "platform/time/DateTime.h"
#include "platform/time/TimeSpan.h"

namespace lexiloop {

// The daily puzzle's schedule: opens the next puzzle at the first check after the 14:00 that
// follows the current one's opening, starts it, chooses its reward and keeps its three reminders
// pending. The schedule lives in the player data; all times are local wall-clock times.
class DailyPuzzleManager {
public:
    static DailyPuzzleManager* Instance;

    DailyPuzzleManager() = default;
    DailyPuzzleManager(const DailyPuzzleManager&) = delete;
    DailyPuzzleManager& operator=(const DailyPuzzleManager&) = delete;

    bool IsUnlocked() const;
    // Does not look at the lock; callers check IsUnlocked first.
    bool IsDailyPuzzleAvailable() const;
    int GetDailyPuzzleLevel() const;
    void CheckTime();
    void NextDaily();
    // The latest 14:00 at or before `beginTime`.
    DateTime GetPuzzleStartTime(const DateTime& beginTime) const;
    DateTime GetPuzzleEndTime(const DateTime& beginTime) const;
    // The next 14:00 strictly after now.
    DateTime GetNextDailyPuzzleActivationTime() const;
    TimeSpan GetRemainingTime() const;
    // Whether the button's countdown runs: the puzzle is still open and fewer than
    // DAILY_PUZZLE_TIMER_HOUR_LEFT hours remain by the hours component.
    bool IsCountdownTime() const;
    // A new list each call: 50 coins, or 15 coins and a hint, or a hint (one third each), then
    // 30 wisdom.
    std::shared_ptr<InventoryDataList> GetRewards() const;
    // Marks the puzzle started (saved once) and plays it.
    // False, with nothing stored, when the puzzle's level cannot be played.
    bool StartLevel();
    void UpdateDailyPuzzleNotificaiton();
};

}  // namespace lexiloop
