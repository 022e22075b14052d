#pragma once

#include "platform/notifications/NotificationChannel.h"
#include "platform/notifications/ScheduledNotification.h"

namespace lexiloop {

// Puts one notification on the player's desktop now. False when it could not be shown (no
// notification daemon, no session bus); the caller keeps the entry for a later try.
class IDesktopNotifier {
public:
    virtual ~IDesktopNotifier() = default;
    virtual bool Show(const ScheduledNotification& notification, const NotificationChannel& channel) = 0;
};

}  // namespace lexiloop
