#pragma once

namespace lexiloop {

// Schedules a start and an end reminder for each weekly event of the coming seven days,
// skipping the start of the event already running and the end of one already completed.
class WeeklyEventNotification {
public:
    static void UpdateWeeklyEventNotification();
};

}  // namespace lexiloop
