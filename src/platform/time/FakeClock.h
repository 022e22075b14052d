#pragma once
// A clock that moves only when told to, for tests and scripted runs. Local readings go through
// the OS zone like the real clock, so a test that cares about the zone sets TZ.
#include "platform/time/IClock.h"

namespace lexiloop {

class FakeClock final : public IClock {
public:
    // Starts at 2024-01-01 12:00:00 UTC, real time 0, tick count 0.
    FakeClock();
    DateTime Now() const override;
    DateTime UtcNow() const override { return utc_; }
    double RealtimeSinceStartup() const override { return realSeconds_; }
    std::int32_t TickCountMs() const override;

    void SetLocalNow(const DateTime& local);
    void SetUtcNow(const DateTime& utc);
    // Moves the wall clock, real time and tick count together; a negative span moves only the
    // wall clock (as when the player sets the device clock back).
    void Advance(TimeSpan span);
    void AdvanceSeconds(double seconds) { Advance(TimeSpan::FromSeconds(seconds)); }

private:
    DateTime utc_;
    double realSeconds_ = 0;
};

}  // namespace lexiloop
