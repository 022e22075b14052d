#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "platform/notifications/IDesktopNotifier.h"
#include "platform/notifications/NotificationChannel.h"
#include "platform/notifications/ScheduledNotification.h"

namespace lexiloop {

class Database;

// The local notification schedule, kept in the profile database so reminders survive the game
// closing: an entry per id (a new one replaces the old), delivered through the desktop notifier
// once due, either while the game runs or by the stand-alone delivery run. The schedule is read
// once when made and then kept beside the table (one process has a profile open at a time), so
// asking what is pending reads nothing and an entry scheduled again unchanged writes nothing.
// Borrows the database; owns the notifier. Storage errors are logged and reported as false.
class NotificationService {
public:
    NotificationService(Database& database, std::unique_ptr<IDesktopNotifier> notifier);
    NotificationService(const NotificationService&) = delete;
    NotificationService& operator=(const NotificationService&) = delete;

    bool RegisterChannel(const NotificationChannel& channel);
    std::vector<NotificationChannel> Channels() const;
    // Replaces any pending entry with the same id (an identical one stays as it is).
    bool Schedule(const ScheduledNotification& notification);
    bool Cancel(int id);
    bool CancelAll();
    // In delivery order (earliest first, then by id).
    std::vector<ScheduledNotification> Pending() const;
    bool IsPending(int id) const { return pending_.count(id) != 0; }
    // Shows every entry due at `utcNow` and removes it; an entry the notifier refuses stays
    // pending, and the pass stops there (the desktop will refuse the rest as well).
    int DeliverDue(const DateTime& utcNow);

private:
    struct Entry {
        ScheduledNotification notification;
        std::int64_t storedAt;  // the delivery time as the table holds it, which names the row
    };
    void Load();

    Database& database_;
    std::unique_ptr<IDesktopNotifier> notifier_;
    std::map<int, Entry> pending_;  // by id, as the table holds them
};

}  // namespace lexiloop
