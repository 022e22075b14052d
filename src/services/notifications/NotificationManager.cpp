#include "services/notifications/NotificationManager.h"

#include <algorithm>

#include "platform/Log.h"
#include "platform/notifications/NotificationService.h"
#include "platform/storage/IPreferences.h"
#include "platform/time/TimeZone.h"
#include "services/utils/TimeUtil.h"

namespace lexiloop {

NotificationManager* NotificationManager::Instance = nullptr;

NotificationManager::NotificationManager(NotificationService* service, IPreferences* preferences)
    : manager(service), preferences_(preferences) {}

void NotificationManager::Init() {
    if (manager) {
        manager->RegisterChannel({DefaultChannelId, "General", "General notifications"});
        manager->RegisterChannel({DailyChannelId, "Daily Puzzle", "Daily puzzle reminders"});
        manager->RegisterChannel({WeeklyEventChannelId, "Weekly Events", "Weekly event reminders"});
    }
    // Becomes ready even without a service, so code waiting for this manager is not held up.
    isReady = true;
}

// Ids 1, 4 and 5 go to the daily channel and 6 to 11 to the weekly one; the rest, such as 2 and 3,
// use the general channel.
std::string NotificationManager::ChannelIdFor(int id) {
    if (id == DailyPuzzleNotificationEarlyId || id == DailyPuzzleNotificationLateId ||
        id == DailyPuzzleNotificationLateIdSecond)
        return DailyChannelId;
    for (int weekly : WeeklyEventNotificationIds)
        if (id == weekly) return WeeklyEventChannelId;
    return DefaultChannelId;
}

void NotificationManager::SendNotification(int id, const std::string& title, const std::string& body,
                                           const DateTime& deliveryTime, std::optional<int> badgeNumber,
                                           bool reschedule) {
    if (!IsOn() || !manager) return;
    ScheduledNotification n;
    n.id = id;
    n.title = title;
    n.body = body;
    n.channelId = ChannelIdFor(id);
    n.deliveryTime = deliveryTime.WithKind(DateTimeKind::Utc);
    n.smallIcon = "small_icon";
    n.largeIcon = "large_icon";
    n.autoCancel = true;
    n.badgeNumber = badgeNumber;
    n.reschedule = reschedule;
    manager->Schedule(n);  // replaces what was pending under the id
    Log::Info("Notification set " + std::to_string(id) + " " + title + " " + body + " (UTC) " +
              n.deliveryTime.ToIsoString() + " (Local) " + TimeZone::ToLocal(n.deliveryTime).ToIsoString());
}

void NotificationManager::CancelNotification(int id) {
    if (manager) manager->Cancel(id);
}

bool NotificationManager::IsScheduled(int id) const {
    return manager && manager->IsPending(id);
}

// A player who never touched the switch has no stored value and gets 1, which is on. Any other
// number means off, and missing preferences mean on.
bool NotificationManager::IsOn() const {
    return !preferences_ || preferences_->GetInt(NotificationsPreference, 1) == 1;
}

// Drops every pending reminder but leaves the stored switch alone, which is what SendNotification
// checks.
void NotificationManager::TurnOff() {
    if (manager) manager->CancelAll();
}

void NotificationManager::TurnOn() {}

int NotificationManager::DeliverDueNotifications() {
    return manager ? manager->DeliverDue(TimeUtil::GetUtcNow()) : 0;
}

void NotificationManager::Tick() {
    const double now = TimeUtil::Clock().RealtimeSinceStartup();
    if (now < nextDeliveryCheck_) return;
    // Counted from now, not from the missed time: a check at 100 seconds sets the next to 130, and
    // a long pause leads to one check, not several.
    nextDeliveryCheck_ = now + DeliveryIntervalSeconds;
    DeliverDueNotifications();
}

}  // namespace lexiloop
