#pragma once
// The game's "now". Reads the clock the Game installs; before that (or after teardown) it
// falls back to the operating system's clock so a stray call never crashes.
#include "platform/time/DateTime.h"
#include "platform/time/IClock.h"

namespace lexiloop {

class TimeUtil {
public:
    static DateTime GetNow();     // local
    static DateTime GetUtcNow();  // UTC
    static IClock& Clock();
    // Not owned; null restores the operating system's clock.
    static void SetClock(IClock* clock);
};

}  // namespace lexiloop
