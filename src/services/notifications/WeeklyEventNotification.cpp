#include "services/notifications/WeeklyEventNotification.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/data/DataManager.h"
#include "features/weeklyevents/WeeklyEventManager.h"
#include "features/weeklyevents/WeeklyEventTitles.h"
#include "platform/time/TimeZone.h"
#include "services/notifications/NotificationManager.h"
#include "services/utils/TimeUtil.h"

namespace lexiloop {

namespace {

struct Texts {
    std::string startTitle;
    std::string startBody;
    std::string endTitle;
    std::string endBody;
};

Texts TextsFor(WeeklyEventType type) {
    switch (type) {
        case WeeklyEventType::HintUse:
            return {WeeklyEventTitles::Name(type) + " event started! Collect the gems!", "Big rewards are waiting for you!",
                    WeeklyEventTitles::Name(type) + " event is about to finish!", "Hurry up!"};
        case WeeklyEventType::WordFind:
            return {WeeklyEventTitles::Name(type) + " are ready! Gather all candies!", "Earn huge rewards!",
                    WeeklyEventTitles::Name(type) + " event is about to finish!", "Hurry up!"};
        default:
            return {WeeklyEventTitles::Name(WeeklyEventType::LevelFinish) + " event is here!",
                    "How many flowers can you collect?",
                    WeeklyEventTitles::Name(WeeklyEventType::LevelFinish) + " event is about to finish!", "Hurry up!"};
    }
}

}  // namespace

void WeeklyEventNotification::UpdateWeeklyEventNotification() {
    NotificationManager* notifications = NotificationManager::Instance;
    WeeklyEventManager* events = WeeklyEventManager::Instance;
    if (!notifications || !events) return;
    // Cancelling comes before the unlock check, so a locked feature leaves no reminders pending.
    for (int id : NotificationManager::WeeklyEventNotificationIds) notifications->CancelNotification(id);
    if (!events->IsUnlocked()) return;

    const DateTime now = TimeUtil::GetNow();
    const DateTime utcNow = TimeUtil::GetUtcNow();
    std::vector<WeeklyEventType> handled;
    std::size_t k = 0;
    for (int day = 0; day < 7; ++day) {
        const DateTime moment = now.AddDays(day);
        const WeeklyEventType type = events->GetEventByTime(moment);
        if (type == WeeklyEventType::None) continue;
        // An event lasting several days turns up on each of them; only the first day it is met
        // schedules anything.
        if (std::find(handled.begin(), handled.end(), type) != handled.end()) continue;
        handled.push_back(type);
        // An event needs two ids. With four ids, a third event arrives with k at 4 and ends the
        // loop.
        if (k + 1 >= NotificationManager::WeeklyEventNotificationIds.size()) break;

        const Texts texts = TextsFor(type);
        // The start reminder comes eight hours after the event's start date, and the end reminder
        // eight hours before its end date.
        const DateTime startUtc = TimeZone::ToUtc(events->GetStartDate(type, moment).AddHours(8));
        if (startUtc > utcNow && !events->IsActive(type))
            notifications->SendNotification(NotificationManager::WeeklyEventNotificationIds[k], texts.startTitle,
                                            texts.startBody, startUtc, std::nullopt, false);

        const DateTime endUtc = TimeZone::ToUtc(events->GetEndDate(type, moment).AddHours(-8));
        auto record = DataManager::Instance->GetWeeklyEventData();
        // The saved record counts only when it belongs to this event type; one left from another
        // event does not suppress the reminder.
        const bool completed = record->eventType == type && record->isCompleted;
        if (endUtc > utcNow && !completed)
            notifications->SendNotification(NotificationManager::WeeklyEventNotificationIds[k + 1], texts.endTitle,
                                            texts.endBody, endUtc, std::nullopt, false);
        // Advances even when a reminder was skipped, so the second event uses ids 2 and 3 whatever
        // the first one sent.
        k += 2;
    }
}

}  // namespace lexiloop
