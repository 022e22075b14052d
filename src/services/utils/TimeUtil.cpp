/*
 * Passes requests for the time to the installed clock, or to a system clock that is created the
 * first time it is needed.
 */
#include "services/utils/TimeUtil.h"

#include "platform/time/SystemClock.h"

namespace lexiloop {

namespace {
IClock* installed = nullptr;
}  // namespace

IClock& TimeUtil::Clock() {
    if (installed) return *installed;
    static SystemClock system;
    return system;
}

DateTime TimeUtil::GetNow() { return Clock().Now(); }
DateTime TimeUtil::GetUtcNow() { return Clock().UtcNow(); }
void TimeUtil::SetClock(IClock* clock) { installed = clock; }

}  // namespace lexiloop
