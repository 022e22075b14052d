/*
 * Builds the two local limits afresh on each call and words them as a range for messages.
 */
#include "services/utils/ClockRange.h"

namespace lexiloop {

DateTime ClockRange::Earliest() { return DateTime(1970, 1, 15, 0, 0, 0, DateTimeKind::Local); }
DateTime ClockRange::Latest() { return DateTime(2037, 12, 31, 23, 59, 59, DateTimeKind::Local); }

std::string ClockRange::Describe() { return "from " + Earliest().ToIsoString() + " to " + Latest().ToIsoString(); }

}  // namespace lexiloop
