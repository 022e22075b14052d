#pragma once
// Calendar helpers on DateTime that the weekly schedule needs.
#include "platform/time/DateTime.h"

namespace lexiloop {

class DateTimeExtensions {
public:
    // Midnight (kind kept) of the latest day on or before dt that falls on startOfWeek.
    static DateTime StartOfWeek(const DateTime& dt, DayOfWeek startOfWeek);
};

}  // namespace lexiloop
