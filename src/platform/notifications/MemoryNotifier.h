#pragma once

#include <vector>

#include "platform/notifications/IDesktopNotifier.h"

namespace lexiloop {

// The test desktop: keeps what it was asked to show; `available` false acts as a desktop
// without a notification daemon.
class MemoryNotifier final : public IDesktopNotifier {
public:
    bool available = true;
    std::vector<ScheduledNotification> shown;

    bool Show(const ScheduledNotification& notification, const NotificationChannel&) override {
        if (!available) return false;
        shown.push_back(notification);
        return true;
    }
};

}  // namespace lexiloop
