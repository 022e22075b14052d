#pragma once

#include <cstdio>
#include <string>

#include "platform/time/TimeSpan.h"

namespace lexiloop {

// A countdown as the timed features show it: hours, minutes and seconds of the time left, two
// digits each ("05:09:59"); the days are left to the caller.
inline std::string CountdownText(const TimeSpan& span) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", span.Hours(), span.Minutes(), span.Seconds());
    return text;
}

}  // namespace lexiloop
