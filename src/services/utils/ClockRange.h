#pragma once
// The local times the game's clock may be set to. Stored timestamps are 32-bit whole seconds
// since 1970 on the local wall clock (they end at 2038-01-19 03:14:07), and the timed features
// reach a couple of weeks around now (a week's Monday, an event's end, reminders days ahead, a
// claim time of 0 meaning "never"), so the range keeps that much room at both ends.
#include <string>

#include "platform/time/DateTime.h"

namespace lexiloop {

class ClockRange {
public:
    static DateTime Earliest();  // 1970-01-15 00:00:00, local
    static DateTime Latest();    // 2037-12-31 23:59:59, local
    static bool Contains(const DateTime& local) { return local >= Earliest() && local <= Latest(); }
    // "from 1970-01-15T00:00:00 to 2037-12-31T23:59:59", for error messages.
    static std::string Describe();
};

}  // namespace lexiloop
