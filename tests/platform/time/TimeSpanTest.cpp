/*
 * Checks how TimeSpan splits into parts, converts to totals and prints, for positive, negative and
 * fractional spans.
 */
#include "platform/time/TimeSpan.h"

#include <gtest/gtest.h>

namespace lexiloop {
namespace {

TEST(TimeSpan, ComponentsWrapAndTotalsKeepTheFraction) {
    const TimeSpan span(2, 25 - 24, 30, 15, 500);  // 2 d 1 h 30 min 15.5 s
    EXPECT_EQ(span.Days(), 2);
    EXPECT_EQ(span.Hours(), 1);
    EXPECT_EQ(span.Minutes(), 30);
    EXPECT_EQ(span.Seconds(), 15);
    EXPECT_EQ(span.Milliseconds(), 500);
    // Two days and an hour and a half make 49.5 hours; the 15.5 seconds add their share of 3600.
    EXPECT_DOUBLE_EQ(span.TotalHours(), 49.5 + 15.5 / 3600.0);
    EXPECT_DOUBLE_EQ(TimeSpan(0, 90, 0).TotalHours(), 1.5);
    EXPECT_EQ(TimeSpan(0, 90, 0).Hours(), 1);
    EXPECT_EQ(TimeSpan(30, 0, 0).Hours(), 6);  // hours stay 0-23
    EXPECT_EQ(TimeSpan(30, 0, 0).Days(), 1);
}

TEST(TimeSpan, NegativeSpansTruncateTowardsZero) {
    const TimeSpan span = -TimeSpan(1, 2, 3);
    EXPECT_EQ(span.Hours(), -1);
    EXPECT_EQ(span.Minutes(), -2);
    EXPECT_EQ(span.Seconds(), -3);
    // Half a second has no whole second in it; rounding down would give -1.
    EXPECT_EQ(TimeSpan::FromSeconds(-0.5).Seconds(), 0);
    EXPECT_EQ(span.Duration(), TimeSpan(1, 2, 3));
    EXPECT_EQ(span.ToString(), "-01:02:03");
}

TEST(TimeSpan, FromFractionalUnitsAndPrinting) {
    EXPECT_EQ(TimeSpan::FromHours(1.5), TimeSpan(1, 30, 0));
    EXPECT_EQ(TimeSpan::FromDays(0.25), TimeSpan(6, 0, 0));
    // A span keeps parts of a millisecond: 1.5 ms is 15,000 ticks, where DateTime's AddSeconds
    // rounds to whole milliseconds.
    EXPECT_EQ(TimeSpan::FromMilliseconds(1.5).Ticks(), 15'000);
    // The day part and the seven-digit fraction are printed here but left out of "-01:02:03"
    // above, where both are zero.
    EXPECT_EQ(TimeSpan(1, 2, 3, 4, 5).ToString(), "1.02:03:04.0050000");
}

}  // namespace
}  // namespace lexiloop
