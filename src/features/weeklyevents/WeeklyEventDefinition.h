#pragma once

#include "core/data/InventoryType.h"
#include "platform/time/DateTime.h"

namespace lexiloop {

// When one weekly event's window opens in the week, how long it lasts, and what it collects.
struct WeeklyEventDefinition {
    DayOfWeek startDay = DayOfWeek::Monday;
    int startHour = 0;
    int startMinute = 0;
    int durationHours = 0;
    InventoryType currencyType = InventoryType::Candy;
};

}  // namespace lexiloop
