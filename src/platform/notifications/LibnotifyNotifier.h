#pragma once

#include <string>

#include "platform/notifications/IDesktopNotifier.h"

namespace lexiloop {

// Shows notifications through the freedesktop notification service (libnotify over the session
// bus). Without a bus or a daemon every Show fails quietly: one line in the log, then false.
class LibnotifyNotifier final : public IDesktopNotifier {
public:
    explicit LibnotifyNotifier(std::string appName = "Lexiloop");
    ~LibnotifyNotifier() override;
    LibnotifyNotifier(const LibnotifyNotifier&) = delete;
    LibnotifyNotifier& operator=(const LibnotifyNotifier&) = delete;

    bool Show(const ScheduledNotification& notification, const NotificationChannel& channel) override;

private:
    std::string appName_;
    bool initialised_ = false;
    bool reportedFailure_ = false;
};

}  // namespace lexiloop
