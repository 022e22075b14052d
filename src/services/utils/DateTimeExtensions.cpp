/*
 * Steps back to the week's first day, then drops the time.
 */
#include "services/utils/DateTimeExtensions.h"

namespace lexiloop {

DateTime DateTimeExtensions::StartOfWeek(const DateTime& dt, DayOfWeek startOfWeek) {
    // Adding 7 keeps the remainder from going negative: day 0 with a start of 1 gives 6 days back.
    const int diff = (static_cast<int>(dt.GetDayOfWeek()) - static_cast<int>(startOfWeek) + 7) % 7;
    return dt.AddDays(-diff).Date();
}

}  // namespace lexiloop
