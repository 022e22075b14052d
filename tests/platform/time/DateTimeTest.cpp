/*
 * Pins down DateTime's calendar arithmetic, its limits, and its ISO text form. Values are counts
 * of 100-nanosecond ticks from the start of year 1, with a kind that is carried along but plays no
 * part in comparison or subtraction. Since equality ignores the kind, tests that care about it
 * check Kind separately.
 */
#include "platform/time/DateTime.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace lexiloop {
namespace {

TEST(DateTime, TicksMatchTheCalendar) {
    EXPECT_EQ(DateTime(1, 1, 1).Ticks(), 0);
    EXPECT_EQ(DateTime(1970, 1, 1).Ticks(), DateTime::UnixEpochTicks);
    // One millisecond is 10,000 ticks, so the last whole millisecond starts 9,999 ticks before the
    // maximum.
    EXPECT_EQ(DateTime(9999, 12, 31, 23, 59, 59, 999).Ticks(), DateTime::MaxTicks - 9'999);
    // 2000 is divisible by 400 and has a 29 February, so the gap is two days. 1900 is divisible by
    // 100 but not by 400, so there it is one.
    EXPECT_EQ(DateTime(2000, 3, 1) - DateTime(2000, 2, 28), TimeSpan(2, 0, 0, 0));  // leap day
    EXPECT_EQ(DateTime(1900, 3, 1) - DateTime(1900, 2, 28), TimeSpan(1, 0, 0, 0));
}

TEST(DateTime, ComponentsRoundTripAcrossYears) {
    struct Case { int y, mo, d, h, mi, s, ms; DayOfWeek weekday; int dayOfYear; };
    // The dates sit around leap days and year ends. Day 65 for 5 March 2024 is 31 + 29 + 5; 1
    // March 2100 is day 60, 31 + 28 + 1, as 2100 is no leap year.
    const Case cases[] = {
        {1, 1, 1, 0, 0, 0, 0, DayOfWeek::Monday, 1},
        {1970, 1, 1, 0, 0, 0, 0, DayOfWeek::Thursday, 1},
        {2000, 2, 29, 12, 34, 56, 789, DayOfWeek::Tuesday, 60},
        {2024, 3, 5, 14, 0, 0, 0, DayOfWeek::Tuesday, 65},
        {2024, 12, 31, 23, 59, 59, 999, DayOfWeek::Tuesday, 366},
        {2100, 3, 1, 1, 2, 3, 4, DayOfWeek::Monday, 60},
    };
    for (const Case& c : cases) {
        const DateTime dt(c.y, c.mo, c.d, c.h, c.mi, c.s, c.ms, DateTimeKind::Utc);
        SCOPED_TRACE(dt.ToIsoString());
        EXPECT_EQ(dt.Year(), c.y);
        EXPECT_EQ(dt.Month(), c.mo);
        EXPECT_EQ(dt.Day(), c.d);
        EXPECT_EQ(dt.Hour(), c.h);
        EXPECT_EQ(dt.Minute(), c.mi);
        EXPECT_EQ(dt.Second(), c.s);
        EXPECT_EQ(dt.Millisecond(), c.ms);
        EXPECT_EQ(dt.GetDayOfWeek(), c.weekday);
        EXPECT_EQ(dt.DayOfYear(), c.dayOfYear);
        EXPECT_EQ(dt.Date(), DateTime(c.y, c.mo, c.d));
        // The comparison above would pass with any kind, so that Date keeps it needs its own
        // check.
        EXPECT_EQ(dt.Date().Kind(), DateTimeKind::Utc);
    }
}

TEST(DateTime, InvalidComponentsAreRefused) {
    EXPECT_THROW(DateTime(2023, 2, 29), std::out_of_range);
    EXPECT_THROW(DateTime(2024, 13, 1), std::out_of_range);
    EXPECT_THROW(DateTime(2024, 1, 1, 24, 0, 0), std::out_of_range);
    EXPECT_THROW(DateTime(0, 1, 1), std::out_of_range);
    // Arithmetic is held to the same range as construction, years 1 to 9999, and throws instead of
    // wrapping round.
    EXPECT_THROW(DateTime(9999, 12, 31).AddDays(1), std::out_of_range);
    EXPECT_THROW(DateTime(1, 1, 1).AddSeconds(-1), std::out_of_range);
}

TEST(DateTime, ArithmeticIgnoresKindAndRoundsFractionsToMilliseconds) {
    const DateTime local(2024, 3, 5, 14, 0, 0, DateTimeKind::Local);
    const DateTime utc(2024, 3, 5, 14, 0, 0, DateTimeKind::Utc);
    EXPECT_EQ(local, utc);
    EXPECT_EQ(local - utc, TimeSpan());
    // 0.0004 s is 0.4 ms and rounds to nothing; 0.0005 s is half a millisecond and rounds up to
    // one.
    EXPECT_EQ(local.AddSeconds(0.0004), local);
    EXPECT_EQ(local.AddSeconds(0.0005).Millisecond(), 1);
    // A day and a half is 36 hours: 14:00 on the 5th goes back to 02:00 on the 4th.
    EXPECT_EQ(local.AddDays(-1.5), DateTime(2024, 3, 4, 2, 0, 0));
    EXPECT_EQ(local.AddDays(1).Kind(), DateTimeKind::Local);
    // A day the target month lacks is moved to that month's last day: 31 January gives 29 February
    // in 2024.
    EXPECT_EQ(DateTime(2024, 1, 31).AddMonths(1), DateTime(2024, 2, 29));
    EXPECT_EQ(DateTime(2024, 2, 29).AddYears(1), DateTime(2025, 2, 28));
    EXPECT_LT(local, local + TimeSpan(0, 0, 1));
}

TEST(DateTime, IsoTextRoundTripsAndRejectsJunk) {
    EXPECT_EQ(DateTime::ParseIso("2024-03-05T14:00", DateTimeKind::Local), DateTime(2024, 3, 5, 14, 0, 0));
    EXPECT_EQ(DateTime::ParseIso("2024-03-05 14:00:07", DateTimeKind::Local), DateTime(2024, 3, 5, 14, 0, 7));
    EXPECT_EQ(DateTime::ParseIso("2024-03-05", DateTimeKind::Local), DateTime(2024, 3, 5));
    // The fraction is read as decimal places, so .25 means 250 ms and not 25.
    EXPECT_EQ(DateTime::ParseIso("2024-03-05T14:00:07.25", DateTimeKind::Local)->Millisecond(), 250);
    EXPECT_EQ(DateTime::ParseIso("2024-03-05", DateTimeKind::Utc)->Kind(), DateTimeKind::Utc);
    // Fields need their full width, an hour needs its minutes, and a zone suffix is refused
    // because the caller states the kind. A fraction takes one to seven digits, as the seventh is
    // already a single tick.
    for (const char* bad : {"", "2024", "2024-3-5", "2024-02-30", "2024-03-05T25:00", "2024-03-05T14", "2024-03-05T14:00Z",
                            "2024-03-05T14:00:00.", "2024-03-05T14:00:00.12345678", "tomorrow", "2024-03-05x14:00"})
        EXPECT_FALSE(DateTime::ParseIso(bad, DateTimeKind::Local)) << bad;
    const DateTime dt(2024, 3, 5, 14, 0, 7, 250);
    EXPECT_EQ(dt.ToIsoString(), "2024-03-05T14:00:07.2500000");
    EXPECT_EQ(DateTime::ParseIso(dt.ToIsoString(), DateTimeKind::Local), dt);
}

}  // namespace
}  // namespace lexiloop
