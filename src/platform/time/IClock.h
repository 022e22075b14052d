#pragma once
// The one source of "now" for the whole game: wall-clock readings for timed features and a
// monotonic real-time reading for the engine. Injected, so tests run on a FakeClock.
#include <cstdint>

#include "platform/time/DateTime.h"

namespace lexiloop {

class IClock {
public:
    virtual ~IClock() = default;
    virtual DateTime Now() const = 0;     // kind Local
    virtual DateTime UtcNow() const = 0;  // kind Utc
    // Seconds of real time since the clock was made; never goes back.
    virtual double RealtimeSinceStartup() const = 0;
    // Milliseconds of a monotonic counter, as a seed source; wraps like a 32-bit tick count.
    virtual std::int32_t TickCountMs() const = 0;
};

}  // namespace lexiloop
