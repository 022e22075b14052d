#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/Launcher.h"
#include "platform/Log.h"
#include "platform/notifications/NotificationService.h"
#include "platform/storage/Database.h"
#include "platform/storage/Profile.h"
#include "support/LaunchOutcome.h"
#include "support/TempDir.h"

namespace lexiloop {
namespace {

// Points the desktop at a session bus that does not exist for the test's duration.
class NoSessionBus {
public:
    NoSessionBus() {
        if (const char* old = std::getenv("DBUS_SESSION_BUS_ADDRESS")) old_ = old;
        setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/lexiloop-test-bus", 1);
    }
    ~NoSessionBus() {
        if (old_) setenv("DBUS_SESSION_BUS_ADDRESS", old_->c_str(), 1);
        else unsetenv("DBUS_SESSION_BUS_ADDRESS");
    }

private:
    std::optional<std::string> old_;
};

// A daily-puzzle reminder that fell due long ago.
bool ScheduleDueReminder(Database& db) {
    ScheduledNotification due;
    due.id = 1;
    due.channelId = "lexiloop_notification_channel_daily";
    due.title = "New daily puzzle is waiting for you!";
    due.deliveryTime = DateTime(2001, 1, 1, 0, 0, 0, DateTimeKind::Utc);
    return NotificationService(db, nullptr).Schedule(due);
}

TEST(DeliverNotifications, WithoutANotificationDaemonTheDueReminderStaysPending) {
    testing::TempDir dir;
    {
        std::string error;
        auto db = Database::Open(dir / "lexiloop.db", error);
        ASSERT_TRUE(db) << error;
        ASSERT_TRUE(ScheduleDueReminder(*db));
    }
    NoSessionBus bus;
    const auto r = testing::Launch({"--data-dir", dir.path().string(), "--deliver-notifications"});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, "lexiloop: 0 reminder(s) shown, 1 pending\n");

    std::string error;
    auto db = Database::Open(dir / "lexiloop.db", error);
    ASSERT_TRUE(db) << error;
    EXPECT_EQ(NotificationService(*db, nullptr).Pending().size(), 1u);
}

// While the game runs it holds the profile and shows the reminders itself; the timer's run leaves
// them to it and reports success, so the timer does not log a failure every quarter hour.
TEST(DeliverNotifications, WhileTheGameRunsTheRunLeavesTheRemindersToIt) {
    testing::TempDir dir;
    std::string error;
    auto running = Profile::Open(ProfilePaths::Resolve(dir.path()), error);
    ASSERT_TRUE(running) << error;
    {
        ASSERT_TRUE(ScheduleDueReminder(running->database()));
    }
    NoSessionBus bus;
    const auto r = testing::Launch({"--data-dir", dir.path().string(), "--deliver-notifications"});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, "lexiloop: the game is running and delivers the reminders itself\n");
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(NotificationService(running->database(), nullptr).Pending().size(), 1u);

    // Any other run on a profile in use is still refused.
    const auto other = testing::Launch({"--data-dir", dir.path().string(), "--headless"});
    EXPECT_EQ(other.code, 3);
    EXPECT_NE(other.err.find("already in use"), std::string::npos) << other.err;
}

}  // namespace
}  // namespace lexiloop
