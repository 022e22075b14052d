/*
 * Builds the completed popup's countdown line from the weekly event manager's state and the clock.
 */
#include "features/weeklyevents/EventCompletePopup.h"

#include "features/CountdownText.h"
#include "features/weeklyevents/WeeklyEventManager.h"
#include "services/utils/TimeUtil.h"
#include "services/utils/Utils.h"

namespace lexiloop {

std::string EventCompletePopup::RemainingTimeLine() const {
    const WeeklyEventManager& events = *WeeklyEventManager::Instance;
    const DateTime now = TimeUtil::GetNow();
    // With `now` as both arguments this measures the window in the current week; its end is when
    // the next event's window opens.
    const TimeSpan left = events.GetRemainingTime(events.GetActiveEvent(), now, now);
    if (!events.IsActiveEventCompleted() || left < TimeSpan::Zero()) return "Event ready!";
    return "Next event in: " +
           (left.TotalHours() >= 24 ? Utils::TimeSpanToPrettyDetailedShort(left) : CountdownText(left));
}

}  // namespace lexiloop
