/*
 * Shows notifications through libnotify, which is started by the first Show and not by the
 * constructor. While starting fails, each later Show tries again; once it has succeeded, the
 * destructor shuts the library down.
 */
#include "platform/notifications/LibnotifyNotifier.h"

#include <libnotify/notify.h>

#include "platform/Log.h"

namespace lexiloop {

LibnotifyNotifier::LibnotifyNotifier(std::string appName) : appName_(std::move(appName)) {}

LibnotifyNotifier::~LibnotifyNotifier() {
    if (initialised_) notify_uninit();
}

bool LibnotifyNotifier::Show(const ScheduledNotification& notification, const NotificationChannel& channel) {
    if (!initialised_) initialised_ = notify_init(appName_.c_str());
    if (!initialised_) return false;
    NotifyNotification* shown = notify_notification_new(notification.title.c_str(), notification.body.c_str(), nullptr);
    if (!shown) return false;
    notify_notification_set_category(shown, channel.id.c_str());
    notify_notification_set_app_name(shown, appName_.c_str());
    // GLib requires the error pointer to be null before the call, and fills it only on failure.
    GError* error = nullptr;
    const bool ok = notify_notification_show(shown, &error);
    if (!ok && !reportedFailure_) {
        // Once per run: the desktop has no notification service, which is a normal set-up.
        reportedFailure_ = true;
        Log::Info(std::string("[NotificationService] Desktop notifications are unavailable: ") +
                  (error && error->message ? error->message : "unknown reason"));
    }
    // Both outcomes reach this cleanup. Dropping the reference frees the local object and does not
    // close the notification on the desktop.
    if (error) g_error_free(error);
    g_object_unref(G_OBJECT(shown));
    return ok;
}

}  // namespace lexiloop
