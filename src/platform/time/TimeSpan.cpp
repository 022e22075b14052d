/*
 * Builds spans from fractional units and prints them as text; both work on the single tick count.
 */
#include "platform/time/TimeSpan.h"

#include <cmath>
#include <cstdio>
#include <ostream>

namespace lexiloop {

namespace {
// Rounds halves away from zero: 1.5 seconds gives 15,000,000 ticks, and 0.00000005 seconds, half a
// tick, is meant to round to one.
TimeSpan FromUnits(double value, std::int64_t ticksPerUnit) {
    return TimeSpan(static_cast<std::int64_t>(std::llround(value * static_cast<double>(ticksPerUnit))));
}
}  // namespace

TimeSpan TimeSpan::FromDays(double days) { return FromUnits(days, TicksPerDay); }
TimeSpan TimeSpan::FromHours(double hours) { return FromUnits(hours, TicksPerHour); }
TimeSpan TimeSpan::FromMinutes(double minutes) { return FromUnits(minutes, TicksPerMinute); }
TimeSpan TimeSpan::FromSeconds(double seconds) { return FromUnits(seconds, TicksPerSecond); }
TimeSpan TimeSpan::FromMilliseconds(double ms) { return FromUnits(ms, TicksPerMillisecond); }

std::string TimeSpan::ToString() const {
    // The parts are taken from the absolute value so that the sign is printed once: minus 90
    // minutes gives "-01:30:00", not a minus on each part.
    const TimeSpan a = Duration();
    char buf[64];
    int n = std::snprintf(buf, sizeof buf, "%s", ticks_ < 0 ? "-" : "");
    if (a.Days() != 0) n += std::snprintf(buf + n, sizeof buf - n, "%d.", a.Days());
    n += std::snprintf(buf + n, sizeof buf - n, "%02d:%02d:%02d", a.Hours(), a.Minutes(), a.Seconds());
    // Seven digits show single ticks, so half a second prints as ".5000000".
    if (const auto frac = a.ticks_ % TicksPerSecond; frac != 0)
        std::snprintf(buf + n, sizeof buf - n, ".%07lld", static_cast<long long>(frac));
    return buf;
}

std::ostream& operator<<(std::ostream& out, const TimeSpan& span) { return out << span.ToString(); }

}  // namespace lexiloop
