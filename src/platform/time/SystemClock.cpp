/*
 * Reads two standard clocks for two purposes. The system clock, plus a fixed offset, gives the
 * wall time, while the steady clock gives elapsed time and the tick count, which the offset never
 * touches.
 */
#include "platform/time/SystemClock.h"

#include "platform/time/TimeZone.h"

namespace lexiloop {

namespace {
std::int64_t OsUtcTicks() {
    const auto since = std::chrono::system_clock::now().time_since_epoch();
    // The system clock counts from 1970, so its nanoseconds become 100-ns ticks and are moved to
    // the year-1 origin.
    return DateTime::UnixEpochTicks + std::chrono::duration_cast<std::chrono::nanoseconds>(since).count() / 100;
}
}  // namespace

SystemClock::SystemClock(std::optional<DateTime> startLocal) : start_(std::chrono::steady_clock::now()) {
    // If the OS reads 10:00 UTC and the chosen start is 12:00 UTC, the offset is two hours of
    // ticks.
    if (startLocal) offsetTicks_ = TimeZone::ToUtc(*startLocal).Ticks() - OsUtcTicks();
}

DateTime SystemClock::UtcNow() const { return DateTime(OsUtcTicks() + offsetTicks_, DateTimeKind::Utc); }
DateTime SystemClock::Now() const { return TimeZone::ToLocal(UtcNow()); }

double SystemClock::RealtimeSinceStartup() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
}

std::int32_t SystemClock::TickCountMs() const {
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now().time_since_epoch()).count();
    // Keeps the low 32 bits, so the count wraps to negative values.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(ms));
}

}  // namespace lexiloop
