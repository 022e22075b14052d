#pragma once
// Local <-> UTC conversion through the operating system's zone rules. TZ is re-read on every
// call, so a test (or the player) can change it while the program runs.
#include "platform/time/DateTime.h"

namespace lexiloop {

class TimeZone {
public:
    // A local wall-clock time that the zone skips (spring forward) moves forward by the gap;
    // one it repeats (fall back) takes the earlier instant.
    static DateTime ToUtc(const DateTime& local);
    static DateTime ToLocal(const DateTime& utc);
    // Local minus UTC at the given UTC instant.
    static TimeSpan UtcOffset(const DateTime& utc);
};

}  // namespace lexiloop
