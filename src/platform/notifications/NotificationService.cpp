#include "platform/notifications/NotificationService.h"

#include <algorithm>
#include <utility>

#include "platform/Log.h"
#include "platform/storage/Database.h"

namespace lexiloop {

namespace {

std::int64_t ToUnixSeconds(const DateTime& utc) {
    return (utc.Ticks() - DateTime::UnixEpochTicks) / TimeSpan::TicksPerSecond;
}

// A time edited or damaged on disk may lie beyond the calendar; it is read as the calendar's
// nearer end (due at once, or never) rather than thrown on.
DateTime FromUnixSeconds(std::int64_t seconds) {
    constexpr std::int64_t first = -DateTime::UnixEpochTicks / TimeSpan::TicksPerSecond;
    constexpr std::int64_t last = (DateTime::MaxTicks - DateTime::UnixEpochTicks) / TimeSpan::TicksPerSecond;
    seconds = std::clamp(seconds, first, last);
    return DateTime(DateTime::UnixEpochTicks + seconds * TimeSpan::TicksPerSecond, DateTimeKind::Utc);
}

ScheduledNotification ReadRow(const Statement& row) {
    ScheduledNotification n;
    n.id = row.GetInt(0);
    n.channelId = row.GetText(1);
    n.title = row.GetText(2);
    n.body = row.GetText(3);
    n.deliveryTime = FromUnixSeconds(row.GetInt64(4));
    n.smallIcon = row.GetText(5);
    n.largeIcon = row.GetText(6);
    n.autoCancel = row.GetInt(7) != 0;
    if (!row.IsNull(8)) n.badgeNumber = row.GetInt(8);
    n.reschedule = row.GetInt(9) != 0;
    return n;
}

constexpr const char* SelectColumns =
    "SELECT id, channel, title, body, deliver_at, small_icon, large_icon, auto_cancel, badge, reschedule "
    "FROM notifications";

}  // namespace

NotificationService::NotificationService(Database& database, std::unique_ptr<IDesktopNotifier> notifier)
    : database_(database), notifier_(std::move(notifier)) {
    Load();
}

void NotificationService::Load() {
    pending_.clear();
    Statement st = database_.Query(SelectColumns);
    while (st.Step()) {
        ScheduledNotification n = ReadRow(st);
        const int id = n.id;
        pending_[id] = {std::move(n), st.GetInt64(4)};
    }
}

bool NotificationService::RegisterChannel(const NotificationChannel& channel) {
    const bool ok = database_.Run(
        "INSERT INTO notification_channels (id, name, description) VALUES (?, ?, ?) "
        "ON CONFLICT(id) DO UPDATE SET name = excluded.name, description = excluded.description",
        channel.id, channel.name, channel.description);
    if (!ok) Log::Error("[NotificationService] Could not store the channel " + channel.id);
    return ok;
}

std::vector<NotificationChannel> NotificationService::Channels() const {
    std::vector<NotificationChannel> out;
    Statement st = database_.Query("SELECT id, name, description FROM notification_channels ORDER BY rowid");
    while (st.Step()) out.push_back({st.GetText(0), st.GetText(1), st.GetText(2)});
    return out;
}

// Reminders are rescheduled all through play, so these writes do not wait for the disk: a
// power cut that loses the last change leaves the reminder as it was before it.
bool NotificationService::Schedule(const ScheduledNotification& n) {
    // As it reads back: whole seconds.
    const std::int64_t at = ToUnixSeconds(n.deliveryTime);
    ScheduledNotification kept = n;
    kept.deliveryTime = FromUnixSeconds(at);
    if (auto it = pending_.find(n.id); it != pending_.end() && it->second.notification == kept) return true;
    Database::RelaxedSync relaxed(database_);
    Statement st = database_.Query(
        "INSERT OR REPLACE INTO notifications "
        "(id, channel, title, body, deliver_at, small_icon, large_icon, auto_cancel, badge, reschedule) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
        n.id, n.channelId, n.title, n.body, ToUnixSeconds(n.deliveryTime), n.smallIcon, n.largeIcon,
        n.autoCancel ? 1 : 0);
    if (!st.IsValid()) return false;
    if (n.badgeNumber)
        st.Bind(9, *n.badgeNumber);
    else
        st.BindNull(9);
    st.Bind(10, n.reschedule ? 1 : 0);
    const bool ok = st.Run();
    if (!ok) {
        Log::Error("[NotificationService] Could not schedule notification " + std::to_string(n.id));
        return false;
    }
    pending_[n.id] = {std::move(kept), at};
    return true;
}

bool NotificationService::Cancel(int id) {
    if (!pending_.count(id)) return true;  // nothing pending under it
    Database::RelaxedSync relaxed(database_);
    const bool ok = database_.Run("DELETE FROM notifications WHERE id = ?", id);
    if (!ok) Log::Error("[NotificationService] Could not cancel notification " + std::to_string(id));
    else pending_.erase(id);
    return ok;
}

bool NotificationService::CancelAll() {
    const bool ok = database_.Run("DELETE FROM notifications");
    if (!ok) Log::Error("[NotificationService] Could not cancel the pending notifications");
    else pending_.clear();
    return ok;
}

std::vector<ScheduledNotification> NotificationService::Pending() const {
    std::vector<const Entry*> order;
    for (const auto& [id, entry] : pending_) order.push_back(&entry);
    std::stable_sort(order.begin(), order.end(),
                     [](const Entry* a, const Entry* b) { return a->storedAt < b->storedAt; });
    std::vector<ScheduledNotification> out;
    for (const Entry* entry : order) out.push_back(entry->notification);
    return out;
}

int NotificationService::DeliverDue(const DateTime& utcNow) {
    // With the stored time as it is on disk, which names the row even when it was out of range.
    std::vector<std::pair<ScheduledNotification, std::int64_t>> due;
    const std::int64_t now = ToUnixSeconds(utcNow);
    for (const auto& [id, entry] : pending_)
        if (entry.storedAt <= now) due.emplace_back(entry.notification, entry.storedAt);
    std::stable_sort(due.begin(), due.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
    if (due.empty() || !notifier_) return 0;
    std::vector<NotificationChannel> channels = Channels();
    int delivered = 0;
    for (const auto& [n, storedAt] : due) {
        NotificationChannel channel{n.channelId, n.channelId, ""};
        for (const auto& c : channels)
            if (c.id == n.channelId) channel = c;
        if (!notifier_->Show(n, channel)) break;
        // Only the entry that was shown goes: a newer one under the same id stays.
        if (database_.Run("DELETE FROM notifications WHERE id = ? AND deliver_at = ? AND title = ? AND body = ?", n.id,
                          storedAt, n.title, n.body))
            pending_.erase(n.id);
        ++delivered;
    }
    return delivered;
}

}  // namespace lexiloop
