/*
 * Checks small helpers for dates, number text and the clipboard. The date tests cover the start of
 * a week and the conversion between DateTime and Unix seconds, including rounding, range limits
 * and time zones. Clock and clipboard are installed through static setters, so a test that
 * installs its own object also removes it before that object goes away.
 */
#include <gtest/gtest.h>

#include <climits>

#include "platform/MemoryClipboard.h"
#include "platform/time/FakeClock.h"
#include "platform/time/TimeZone.h"
#include "services/utils/DateTimeExtensions.h"
#include "services/utils/IntExtensionMethod.h"
#include "services/utils/TimeUtil.h"
#include "services/utils/Utils.h"
#include "support/ScopedTimeZone.h"

namespace lexiloop {
namespace {

// The result is at most six days back. Friday 1 March 2024 with a Saturday start goes back six
// days to 24 February, through the leap day.
TEST(StartOfWeek, MidnightOfTheLatestMatchingDay) {
    struct Case { DateTime dt; DayOfWeek start; DateTime expected; };
    const Case cases[] = {
        {DateTime(2024, 3, 6, 15, 30, 0), DayOfWeek::Monday, DateTime(2024, 3, 4)},   // Wednesday
        {DateTime(2024, 3, 4, 0, 0, 0), DayOfWeek::Monday, DateTime(2024, 3, 4)},     // Monday itself
        {DateTime(2024, 3, 10, 23, 59, 59), DayOfWeek::Monday, DateTime(2024, 3, 4)}, // Sunday: six days back
        {DateTime(2024, 3, 10, 8, 0, 0), DayOfWeek::Sunday, DateTime(2024, 3, 10)},
        {DateTime(2024, 3, 1, 12, 0, 0), DayOfWeek::Saturday, DateTime(2024, 2, 24)},  // across a month
        {DateTime(2025, 1, 1, 0, 0, 1), DayOfWeek::Thursday, DateTime(2024, 12, 26)},  // across a year
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dt.ToIsoString());
        EXPECT_EQ(DateTimeExtensions::StartOfWeek(c.dt, c.start), c.expected);
    }
    // The kind of the input is kept, so a local time gives a local midnight.
    EXPECT_EQ(DateTimeExtensions::StartOfWeek(DateTime(2024, 3, 6, 1, 0, 0, DateTimeKind::Local), DayOfWeek::Monday).Kind(),
              DateTimeKind::Local);
}

TEST(UnixTimeStamp, ZeroDateAndConversions) {
    EXPECT_EQ(Utils::GetZeroDate(), DateTime(1970, 1, 1));
    EXPECT_EQ(Utils::GetZeroDate().Kind(), DateTimeKind::Utc);
    EXPECT_EQ(Utils::UnixTimeStampToDateTime(0), Utils::GetZeroDate());
    EXPECT_EQ(Utils::UnixTimeStampToDateTime(86400), DateTime(1970, 1, 2));
    EXPECT_EQ(Utils::UnixTimeStampToDateTime(86400).Kind(), DateTimeKind::Utc);
    // 1.2345 s is 1234.5 ms, which rounds up to 1 s 235 ms.
    EXPECT_EQ(Utils::UnixTimeStampToDateTime(1.2345), DateTime(1970, 1, 1, 0, 0, 1, 235));  // to the millisecond
    EXPECT_EQ(Utils::UnixTimeStampToDateTime(-1), DateTime(1969, 12, 31, 23, 59, 59));
    EXPECT_EQ(Utils::DateTimeToUnixTimeStamp(DateTime(1970, 1, 1, 0, 0, 59, 999)), 59);
    // Half a second before the epoch is -0.5, and dropping the fraction moves it toward zero;
    // rounding down would give -1.
    EXPECT_EQ(Utils::DateTimeToUnixTimeStamp(DateTime(1969, 12, 31, 23, 59, 59, 500)), 0);  // fraction dropped
    // The year 2100 lies beyond what a 32-bit count of seconds can hold, so the result stops at
    // the maximum instead of wrapping.
    EXPECT_EQ(Utils::DateTimeToUnixTimeStamp(DateTime(2100, 1, 1)), INT_MAX);
}

// A local time is stamped by its wall-clock digits with no zone offset: 14:00 in Kathmandu gets
// the stamp of 14:00 UTC, and so reads back as 14:00.
TEST(UnixTimeStamp, LocalStampsReadBackAsTheSameWallClockInAnyZone) {
    for (const char* tz : {"UTC", "America/Los_Angeles", "Asia/Kathmandu", "Pacific/Kiritimati"}) {
        testing::ScopedTimeZone zone(tz);
        FakeClock clock;
        clock.SetLocalNow(DateTime(2024, 3, 5, 14, 0, 0, DateTimeKind::Local));
        TimeUtil::SetClock(&clock);
        const auto stamp = Utils::DateTimeToUnixTimeStamp(TimeUtil::GetNow());
        EXPECT_EQ(Utils::UnixTimeStampToDateTime(stamp), DateTime(2024, 3, 5, 14, 0, 0)) << tz;
        // For the true instant the caller has to start from the UTC time, which does include the
        // offset.
        EXPECT_EQ(Utils::DateTimeToUnixTimeStamp(TimeUtil::GetUtcNow()),
                  Utils::DateTimeToUnixTimeStamp(TimeZone::ToUtc(DateTime(2024, 3, 5, 14, 0, 0, DateTimeKind::Local))));
        // The clock lives for one round of the loop, so it is uninstalled before it is destroyed.
        TimeUtil::SetClock(nullptr);
    }
}

// The sign does not count as a digit, so -999 gets no comma. INT64_MIN is included because its
// magnitude does not fit in a signed 64-bit integer.
TEST(FormatWithComma, GroupsOfThree) {
    const std::pair<std::int64_t, const char*> cases[] = {
        {0, "0"}, {999, "999"}, {1000, "1,000"}, {1234567, "1,234,567"}, {-1500, "-1,500"}, {-999, "-999"},
        {100000, "100,000"}, {INT_MAX, "2,147,483,647"}, {INT64_MIN, "-9,223,372,036,854,775,808"},
    };
    for (const auto& [n, text] : cases) EXPECT_EQ(IntExtensionMethod::FormatWithComma(n), text);
}

TEST(CopyToClipboard, GoesToTheInstalledClipboardAndFailsWithoutOne) {
    MemoryClipboard clipboard;
    Utils::SetClipboard(&clipboard);
    EXPECT_TRUE(Utils::CopyToClipboard("user-123"));
    EXPECT_EQ(clipboard.GetText(), "user-123");
    Utils::SetClipboard(nullptr);
    EXPECT_FALSE(Utils::CopyToClipboard("lost"));
}

}  // namespace
}  // namespace lexiloop
