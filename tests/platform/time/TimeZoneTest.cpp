/*
 * Checks conversion between UTC and local time and the two clocks built on it. ScopedTimeZone
 * selects the zone for the rest of a scope, so it has to come before any conversion or clock
 * reading. Expected values are fixed readings in named zones, which makes the results independent
 * of the machine's own zone but needs those zones in its time zone data.
 */
#include "platform/time/TimeZone.h"

#include <gtest/gtest.h>

#include "platform/time/FakeClock.h"
#include "platform/time/SystemClock.h"
#include "support/ScopedTimeZone.h"

namespace lexiloop {
namespace {

using testing::ScopedTimeZone;

TEST(TimeZone, ConvertsThroughTheZoneInTz) {
    struct Case { const char* tz; DateTime utc; DateTime local; };
    // Berlin appears in winter (UTC+1) and summer (UTC+2) to show that the offset depends on the
    // date. New York at UTC-5 moves 03:00 back over the year's end, and Kolkata's offset has a
    // half hour: 08:30 becomes 14:00.
    const Case cases[] = {
        {"UTC", DateTime(2024, 7, 1, 12, 0, 0), DateTime(2024, 7, 1, 12, 0, 0)},
        {"Europe/Berlin", DateTime(2024, 1, 15, 12, 0, 0), DateTime(2024, 1, 15, 13, 0, 0)},
        {"Europe/Berlin", DateTime(2024, 7, 15, 12, 0, 0), DateTime(2024, 7, 15, 14, 0, 0)},
        {"America/New_York", DateTime(2024, 1, 1, 3, 0, 0), DateTime(2023, 12, 31, 22, 0, 0)},
        {"Asia/Kolkata", DateTime(2024, 3, 5, 8, 30, 0, 123), DateTime(2024, 3, 5, 14, 0, 0, 123)},
    };
    for (const Case& c : cases) {
        ScopedTimeZone zone(c.tz);
        SCOPED_TRACE(c.tz);
        // The table's values are built without a kind, so each is given the one its conversion
        // starts from.
        const DateTime local = TimeZone::ToLocal(c.utc.WithKind(DateTimeKind::Utc));
        EXPECT_EQ(local, c.local);
        EXPECT_EQ(local.Kind(), DateTimeKind::Local);
        const DateTime back = TimeZone::ToUtc(c.local.WithKind(DateTimeKind::Local));
        EXPECT_EQ(back, c.utc);
        EXPECT_EQ(back.Kind(), DateTimeKind::Utc);
    }
}

TEST(TimeZone, DaylightSavingGapAndOverlap) {
    // Berlin's clocks jump from 02:00 to 03:00 in March and go back from 03:00 to 02:00 in
    // October, so one local hour is missing and another comes twice.
    ScopedTimeZone zone("Europe/Berlin");
    // 02:30 on 2024-03-31 does not exist there: it lands an hour later, after the jump.
    EXPECT_EQ(TimeZone::ToLocal(TimeZone::ToUtc(DateTime(2024, 3, 31, 2, 30, 0, DateTimeKind::Local))),
              DateTime(2024, 3, 31, 3, 30, 0));
    // 02:30 on 2024-10-27 happens twice: the earlier one (still summer time, UTC+2) is taken.
    EXPECT_EQ(TimeZone::ToUtc(DateTime(2024, 10, 27, 2, 30, 0, DateTimeKind::Local)), DateTime(2024, 10, 27, 0, 30, 0));
}

TEST(FakeClock, LocalAndUtcReadingsFollowTheZoneAndAdvanceTogether) {
    ScopedTimeZone zone("Asia/Tokyo");
    FakeClock clock;
    // Tokyo is nine hours ahead of UTC all year, so 14:00 there is 05:00 UTC.
    clock.SetLocalNow(DateTime(2024, 3, 5, 14, 0, 0, DateTimeKind::Local));
    EXPECT_EQ(clock.UtcNow(), DateTime(2024, 3, 5, 5, 0, 0));
    EXPECT_EQ(clock.Now(), DateTime(2024, 3, 5, 14, 0, 0));
    EXPECT_EQ(clock.Now().Kind(), DateTimeKind::Local);
    // One advance has to move the wall clock, the time since startup and the tick count together:
    // 1.5 s is 1500 ms.
    clock.AdvanceSeconds(1.5);
    EXPECT_EQ(clock.Now(), DateTime(2024, 3, 5, 14, 0, 1, 500));
    EXPECT_DOUBLE_EQ(clock.RealtimeSinceStartup(), 1.5);
    EXPECT_EQ(clock.TickCountMs(), 1500);
    clock.Advance(-TimeSpan(1, 0, 0));  // the player sets the clock back; real time does not go back
    EXPECT_EQ(clock.Now(), DateTime(2024, 3, 5, 13, 0, 1, 500));
    EXPECT_DOUBLE_EQ(clock.RealtimeSinceStartup(), 1.5);
}

TEST(SystemClock, StartsAtTheRequestedLocalTime) {
    ScopedTimeZone zone("America/New_York");
    const DateTime start(2030, 6, 1, 9, 0, 0, DateTimeKind::Local);
    const SystemClock clock(start);
    // Only the elapsed real time since construction may separate the readings.
    EXPECT_GE(clock.Now(), start);
    // The minute is slack for a slow machine; the clock runs on between the readings.
    EXPECT_LT(clock.Now() - start, TimeSpan(0, 1, 0));
    // New York is at UTC-4 in June, so 09:00 there is 13:00 UTC.
    EXPECT_LT(clock.UtcNow() - DateTime(2030, 6, 1, 13, 0, 0), TimeSpan(0, 1, 0));
}

}  // namespace
}  // namespace lexiloop
