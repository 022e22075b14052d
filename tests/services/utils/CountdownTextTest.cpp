/*
 * Checks the four ways Utils turns a time span into countdown text, from the tersest to the most
 * detailed. One table gives a span and its four expected texts, and a single loop puts each row
 * through the four functions, so a new case needs just a new row. TimeSpan takes hours, minutes
 * and seconds when given three numbers, and days first when given four. A second test covers spans
 * below zero, which the table leaves out.
 */
#include <gtest/gtest.h>

#include "services/utils/Utils.h"

namespace lexiloop {
namespace {

struct Case {
    TimeSpan span;
    // The largest non-zero unit and the one after it, even when that is zero: a day and no hours
    // gives "1d 0h".
    const char* veryShort;
    const char* shortForm;
    // Stops after two non-zero units, so 2 days 7 minutes skips the hours. Days, hours and minutes
    // each bring a trailing space and seconds do not, hence "2 days 7 mins " but "2 days 9 secs".
    const char* detailedShort;
    const char* detailedLong;
};

TEST(CountdownText, AllFourFormsAgreeWithTheTable) {
    const Case cases[] = {
        {TimeSpan(2, 5, 3, 0), "2d 5h", "2d 5h 3m", "2 days 5 hrs ", "2 days 5 hrs 3 mins 0 sec"},
        {TimeSpan(0, 0, 59), "59s", "59s", "59 secs", "59 secs"},
        {TimeSpan(1, 0, 0), "1h 0m", "1h 0m 0s", "1 hr 0 sec", "1 hr 0 sec"},
        {TimeSpan(24, 0, 0), "1d 0h", "1d 0h 0m", "1 day 0 sec", "1 day 0 sec"},
        {TimeSpan(1, 2, 0, 5), "1d 2h", "1d 2h 0m", "1 day 2 hrs ", "1 day 2 hrs 5 secs"},
        {TimeSpan(2, 0, 7, 0), "2d 0h", "2d 0h 7m", "2 days 7 mins ", "2 days 7 mins 0 sec"},
        {TimeSpan(2, 0, 0, 9), "2d 0h", "2d 0h 0m", "2 days 9 secs", "2 days 9 secs"},
        {TimeSpan(3, 0, 0), "3h 0m", "3h 0m 0s", "3 hrs 0 sec", "3 hrs 0 sec"},
        {TimeSpan(0, 4, 12), "4m 12s", "4m 12s", "4 mins 12 secs", "4 mins 12 secs"},
        {TimeSpan(0, 1, 1), "1m 1s", "1m 1s", "1 min 1 sec", "1 min 1 sec"},
        {TimeSpan(0, 0, 40), "40s", "40s", "40 secs", "40 secs"},
        {TimeSpan(), "0s", "0s", "0 sec", "0 sec"},
        {TimeSpan(0, 0, 1), "1s", "1s", "1 sec", "1 sec"},
        {TimeSpan(0, 59, 59), "59m 59s", "59m 59s", "59 mins 59 secs", "59 mins 59 secs"},
        {TimeSpan(23, 59, 59) + TimeSpan::FromMilliseconds(999), "23h 59m", "23h 59m 59s", "23 hrs 59 mins ",
         "23 hrs 59 mins 59 secs"},
        {TimeSpan(1, 1, 1, 1), "1d 1h", "1d 1h 1m", "1 day 1 hr ", "1 day 1 hr 1 min 1 sec"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.span.ToString());
        EXPECT_EQ(Utils::TimeSpanToPrettyVeryShort(c.span), c.veryShort);
        EXPECT_EQ(Utils::TimeSpanToPrettyShort(c.span), c.shortForm);
        EXPECT_EQ(Utils::TimeSpanToPrettyDetailedShort(c.span), c.detailedShort);
        EXPECT_EQ(Utils::TimeSpanToPrettyDetailedLong(c.span), c.detailedLong);
    }
}

TEST(CountdownText, NegativeSpansShowTheirSecondsWithoutSign) {
    EXPECT_EQ(Utils::TimeSpanToPrettyVeryShort(-TimeSpan(2, 0, 0, 5)), "5s");
    EXPECT_EQ(Utils::TimeSpanToPrettyShort(-TimeSpan(0, 3, 7)), "7s");
}

}  // namespace
}  // namespace lexiloop
