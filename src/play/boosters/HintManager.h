#pragma once

#include <cstdint>

namespace lexiloop {

// Gives hints and reminds an idle player of the boosters. This part keeps the reminder's
// lifecycle (started per level, restarted by every player action, stopped at completion or
// when the play screen goes); the timed reminder routine and the hint flights come with the
// booster buttons.
class HintManager {
public:
    static HintManager* Instance;

    void Init();
    void StartReminderCheck();
    void ResetReminderCheck();
    void StopReminderCheck();

    bool IsReminderCheckRunning() const { return reminderRunning_; }
    // Changes whenever the idle wait starts over; a routine of an older generation is stale.
    std::uint64_t GetReminderGeneration() const { return reminderGeneration_; }

private:
    bool reminderRunning_ = false;
    std::uint64_t reminderGeneration_ = 0;
};

}  // namespace lexiloop
