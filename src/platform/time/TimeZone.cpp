/*
 * Converts between UTC and local ticks through the C library's time_t and tm. Going to local adds
 * the offset in force at that instant; going to UTC has to search, since a wall time may match two
 * instants or none. When a result leaves the calendar, both directions keep the clock value and
 * change only the kind.
 */
#include "platform/time/TimeZone.h"

#include <ctime>
#include <stdexcept>

namespace lexiloop {

namespace {
constexpr std::int64_t kEpochSeconds = DateTime::UnixEpochTicks / TimeSpan::TicksPerSecond;

std::tm ToTm(const DateTime& dt) {
    std::tm tm{};
    // A tm counts years from 1900 and months from zero.
    tm.tm_year = dt.Year() - 1900;
    tm.tm_mon = dt.Month() - 1;
    tm.tm_mday = dt.Day();
    tm.tm_hour = dt.Hour();
    tm.tm_min = dt.Minute();
    tm.tm_sec = dt.Second();
    return tm;
}
}  // namespace

TimeSpan TimeZone::UtcOffset(const DateTime& utc) {
    // localtime_r is not required to re-read TZ by itself.
    tzset();
    const std::time_t t = static_cast<std::time_t>(utc.Ticks() / TimeSpan::TicksPerSecond - kEpochSeconds);
    std::tm local{};
    if (localtime_r(&t, &local) == nullptr) return TimeSpan();
    return TimeSpan::FromSeconds(static_cast<double>(local.tm_gmtoff));
}

DateTime TimeZone::ToLocal(const DateTime& utc) {
    try {
        return DateTime(utc.Ticks() + UtcOffset(utc).Ticks(), DateTimeKind::Local);
    } catch (const std::out_of_range&) {
        return utc.WithKind(DateTimeKind::Local);  // at the ends of the calendar, keep the clock value
    }
}

DateTime TimeZone::ToUtc(const DateTime& local) {
    tzset();
    // A tm holds whole seconds only, so the fraction is set aside here and added back at the end.
    const std::int64_t subSecond = local.Ticks() % TimeSpan::TicksPerSecond;
    std::tm tm = ToTm(local);
    // Try both daylight states and take the earlier valid reading; a skipped time gets the
    // standard-time reading, which lands after the gap.
    std::time_t best = -1;
    bool found = false;
    for (int dst : {1, 0}) {
        // mktime normalises its argument in place, so each try needs a fresh copy.
        std::tm probe = tm;
        probe.tm_isdst = dst;
        const std::time_t t = mktime(&probe);
        std::tm back{};
        localtime_r(&t, &back);
        // Converting back exposes a reading that mktime had to shift. In a zone at UTC-5, or UTC-4
        // in summer, a repeated 01:30 matches both 05:30 and 06:30 UTC, and 05:30 wins.
        const bool exact = back.tm_hour == tm.tm_hour && back.tm_min == tm.tm_min && back.tm_mday == tm.tm_mday;
        if (exact && (!found || t < best)) { best = t; found = true; }
    }
    if (!found) {
        std::tm probe = tm;
        // In the same zone a skipped 02:30 read as standard time is 07:30 UTC, which shows locally
        // as 03:30.
        probe.tm_isdst = 0;
        best = mktime(&probe);
    }
    try {
        return DateTime((static_cast<std::int64_t>(best) + kEpochSeconds) * TimeSpan::TicksPerSecond + subSecond,
                        DateTimeKind::Utc);
    } catch (const std::out_of_range&) {
        return local.WithKind(DateTimeKind::Utc);
    }
}

}  // namespace lexiloop
