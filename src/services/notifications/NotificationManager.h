#pragma once

#include <array>
#include <optional>
#include <string>

#include "platform/time/DateTime.h"

namespace lexiloop {

class IPreferences;
class NotificationService;

// Schedules and cancels the game's reminders by their fixed ids on the three channels, and
// respects the player's "Notifications" switch. Borrows the platform's schedule and preferences.
class NotificationManager {
public:
    static NotificationManager* Instance;

    static constexpr const char* DefaultChannelId = "lexiloop_notification_channel_general";
    static constexpr const char* DailyChannelId = "lexiloop_notification_channel_daily";
    static constexpr const char* WeeklyEventChannelId = "lexiloop_notification_channel_weekly_event";
    static constexpr const char* NotificationsPreference = "Notifications";

    static constexpr int DailyPuzzleNotificationEarlyId = 1;
    static constexpr int ProgressHelpNotificationEarlyId = 2;
    static constexpr int ProgressHelpNotificationLateId = 3;
    static constexpr int DailyPuzzleNotificationLateId = 4;
    static constexpr int DailyPuzzleNotificationLateIdSecond = 5;
    static constexpr std::array<int, 6> WeeklyEventNotificationIds{6, 7, 8, 9, 10, 11};

    // Either may be null (a profile without a database): then nothing is scheduled.
    NotificationManager(NotificationService* service, IPreferences* preferences);
    NotificationManager(const NotificationManager&) = delete;
    NotificationManager& operator=(const NotificationManager&) = delete;

    bool isReady = false;
    NotificationService* manager;

    void Init();
    bool IsReady() const { return isReady; }
    static std::string ChannelIdFor(int id);

    // `deliveryTime` is UTC.
    void SendNotification(int id, const std::string& title, const std::string& body, const DateTime& deliveryTime,
                          std::optional<int> badgeNumber, bool reschedule);
    void CancelNotification(int id);
    // Whether a reminder of that id waits in the schedule.
    bool IsScheduled(int id) const;
    bool IsOn() const;
    void TurnOff();
    void TurnOn();
    // Shows what has fallen due now.
    int DeliverDueNotifications();
    // Called every frame while the game runs; delivers at most once per DeliveryIntervalSeconds
    // of real time, so a desktop without a notification service costs nothing per frame.
    static constexpr double DeliveryIntervalSeconds = 30.0;
    void Tick();

private:
    IPreferences* preferences_;
    double nextDeliveryCheck_ = 0.0;
};

}  // namespace lexiloop
