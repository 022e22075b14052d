#pragma once

#include <optional>
#include <string>

#include "platform/time/DateTime.h"

namespace lexiloop {

// One pending notification as the schedule keeps it. The delivery time is UTC, whole seconds.
struct ScheduledNotification {
    int id = 0;
    std::string channelId;
    std::string title;
    std::string body;
    DateTime deliveryTime{DateTime::UnixEpochTicks, DateTimeKind::Utc};
    std::string smallIcon;
    std::string largeIcon;
    bool autoCancel = true;
    std::optional<int> badgeNumber;
    bool reschedule = false;
    bool operator==(const ScheduledNotification&) const = default;
};

}  // namespace lexiloop
