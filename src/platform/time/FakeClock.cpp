/*
 * Keeps the wall time as UTC and the elapsed real time as separate seconds; the local reading is
 * converted from UTC on demand, and setting the wall time leaves the seconds alone.
 */
#include "platform/time/FakeClock.h"

#include <cmath>

#include "platform/time/TimeZone.h"

namespace lexiloop {

FakeClock::FakeClock() : utc_(2024, 1, 1, 12, 0, 0, DateTimeKind::Utc) {}

DateTime FakeClock::Now() const { return TimeZone::ToLocal(utc_); }

std::int32_t FakeClock::TickCountMs() const {
    // The unsigned step keeps the low 32 bits, so after 2,147,483.648 seconds the count wraps to
    // -2,147,483,648.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::int64_t>(std::floor(realSeconds_ * 1000.0))));
}

void FakeClock::SetLocalNow(const DateTime& local) { utc_ = TimeZone::ToUtc(local); }
void FakeClock::SetUtcNow(const DateTime& utc) { utc_ = utc.WithKind(DateTimeKind::Utc); }

void FakeClock::Advance(TimeSpan span) {
    utc_ = utc_.Add(span);
    if (span > TimeSpan()) realSeconds_ += span.TotalSeconds();
}

}  // namespace lexiloop
