#include "platform/notifications/NotificationService.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "platform/notifications/LibnotifyNotifier.h"
#include "platform/storage/Database.h"
#include "support/TempDir.h"

namespace lexiloop {
namespace {

// The service owns the notifier, so the fake works on variables of the fixture by reference; a
// test can then switch it off or read its record after handing it over.
class FakeNotifier final : public IDesktopNotifier {
public:
    explicit FakeNotifier(bool& available, std::vector<std::string>& shown) : available_(available), shown_(shown) {}
    bool Show(const ScheduledNotification& n, const NotificationChannel& channel) override {
        // False tells the service that nothing was shown, and the entry has to stay pending.
        if (!available_) return false;
        shown_.push_back(std::to_string(n.id) + " " + n.title + " @" + channel.name);
        return true;
    }

private:
    bool& available_;
    std::vector<std::string>& shown_;
};

DateTime Utc(int day, int hour) { return DateTime(2024, 5, day, hour, 0, 0, DateTimeKind::Utc); }

ScheduledNotification Entry(int id, const std::string& title, const DateTime& at) {
    ScheduledNotification n;
    n.id = id;
    // Must match the channel the fixture registers, whose name the fake adds to each record.
    n.channelId = "daily";
    n.title = title;
    n.body = "body of " + title;
    n.deliveryTime = at;
    return n;
}

class NotificationServiceTest : public ::testing::Test {
protected:
    NotificationServiceTest() : database(Database::OpenInMemory()) {
        // Takes references to available and shown, and a reference to the database. Those three
        // are declared before the service, so they are destroyed after it; keep that order.
        service.emplace(*database, std::make_unique<FakeNotifier>(available, shown));
        service->RegisterChannel({"daily", "Daily Puzzle", "Daily puzzle reminders"});
    }
    std::vector<int> PendingIds() {
        std::vector<int> ids;
        for (const auto& n : service->Pending()) ids.push_back(n.id);
        return ids;
    }

    bool available = true;
    std::vector<std::string> shown;
    std::unique_ptr<Database> database;
    std::optional<NotificationService> service;
};

TEST_F(NotificationServiceTest, SchedulingAnIdAgainReplacesItsEntry) {
    ASSERT_TRUE(service->Schedule(Entry(1, "first", Utc(2, 14))));
    ASSERT_TRUE(service->Schedule(Entry(4, "other", Utc(3, 14))));
    ASSERT_TRUE(service->Schedule(Entry(1, "moved", Utc(4, 14))));
    const auto pending = service->Pending();
    ASSERT_EQ(pending.size(), 2u);
    // Pending lists entries by delivery time, not by id or order of scheduling: entry 4 on the 3rd
    // comes before entry 1, now moved to the 4th.
    EXPECT_EQ(pending[0].id, 4);
    EXPECT_EQ(pending[1].title, "moved");
    EXPECT_EQ(pending[1].deliveryTime, Utc(4, 14));

    EXPECT_TRUE(service->Cancel(4));
    EXPECT_TRUE(service->Cancel(99));  // nothing pending under it: fine
    EXPECT_EQ(PendingIds(), std::vector<int>{1});
    EXPECT_TRUE(service->CancelAll());
    EXPECT_TRUE(PendingIds().empty());
}

// Reminders are rescheduled all through play: only a change reaches the database.
TEST_F(NotificationServiceTest, TheTableIsWrittenOnlyWhenTheScheduleChanges) {
    const auto changes = [&] {
        Statement st = database->Query("SELECT total_changes()");
        return st.Step() ? st.GetInt64(0) : -1;
    };
    ScheduledNotification entry = Entry(1, "first", Utc(2, 14));
    ASSERT_TRUE(service->Schedule(entry));
    const std::int64_t written = changes();
    EXPECT_TRUE(service->Schedule(entry));
    EXPECT_TRUE(service->Cancel(7));
    EXPECT_EQ(changes(), written) << "the same entry again, and an id with nothing pending";
    entry.body = "another body";
    EXPECT_TRUE(service->Schedule(entry));
    EXPECT_GT(changes(), written);
    ASSERT_EQ(service->Pending().size(), 1u);
    EXPECT_EQ(service->Pending()[0].body, "another body");
    EXPECT_TRUE(service->IsPending(1));
    EXPECT_TRUE(service->Cancel(1));
    EXPECT_FALSE(service->IsPending(1));
    NotificationService reopened(*database, nullptr);
    EXPECT_TRUE(reopened.Pending().empty());
}

TEST_F(NotificationServiceTest, DueEntriesAreShownOnceAndTheRestWait) {
    service->Schedule(Entry(3, "later", Utc(5, 9)));
    service->Schedule(Entry(2, "due", Utc(2, 9)));
    service->Schedule(Entry(1, "exactly now", Utc(3, 9)));
    // An entry whose time equals the given moment is due as well. The result counts the entries
    // shown, and they go out earliest first, although they were scheduled in another order.
    EXPECT_EQ(service->DeliverDue(Utc(3, 9)), 2);
    EXPECT_EQ(shown, (std::vector<std::string>{"2 due @Daily Puzzle", "1 exactly now @Daily Puzzle"}));
    EXPECT_EQ(PendingIds(), std::vector<int>{3});
    EXPECT_EQ(service->DeliverDue(Utc(3, 10)), 0);
    EXPECT_EQ(shown.size(), 2u);
}

TEST_F(NotificationServiceTest, WithoutADesktopServiceEntriesStayPending) {
    available = false;
    service->Schedule(Entry(1, "due", Utc(2, 9)));
    EXPECT_EQ(service->DeliverDue(Utc(9, 9)), 0);
    EXPECT_EQ(PendingIds(), std::vector<int>{1});
    available = true;
    // The entry is a week late by now and is still delivered, since lateness does not drop it.
    EXPECT_EQ(service->DeliverDue(Utc(9, 9)), 1);
    EXPECT_TRUE(PendingIds().empty());
}

// Times no calendar holds, as an edited or damaged profile may store them: read, not thrown on;
// the one before all time is due and goes once shown, the one after it never falls due.
TEST_F(NotificationServiceTest, ATimeBeyondTheCalendarIsReadAsItsNearerEnd) {
    service->Schedule(Entry(1, "after all time", Utc(2, 9)));
    service->Schedule(Entry(2, "before all time", Utc(2, 9)));
    ASSERT_TRUE(database->Run("UPDATE notifications SET deliver_at = ? WHERE id = ?", std::int64_t{9'000'000'000'000'000'000}, 1));
    ASSERT_TRUE(database->Run("UPDATE notifications SET deliver_at = ? WHERE id = ?", -std::int64_t{9'000'000'000'000'000'000}, 2));
    service.emplace(*database, std::make_unique<FakeNotifier>(available, shown));  // the profile opened again
    const auto pending = service->Pending();
    ASSERT_EQ(pending.size(), 2u);
    EXPECT_EQ(pending[0].deliveryTime, DateTime(1, 1, 1, DateTimeKind::Utc));
    EXPECT_EQ(pending[1].deliveryTime, DateTime(9999, 12, 31, 23, 59, 59, DateTimeKind::Utc));
    EXPECT_EQ(service->DeliverDue(Utc(3, 9)), 1);
    EXPECT_EQ(shown, std::vector<std::string>{"2 before all time @Daily Puzzle"});
    EXPECT_EQ(PendingIds(), std::vector<int>{1});
}

TEST(NotificationSchedulePersistence, ScheduleSurvivesReopeningTheProfile) {
    testing::TempDir dir;
    std::string error;
    {
        auto db = Database::Open(dir / "profile.db", error);
        ASSERT_TRUE(db) << error;
        // A null notifier is enough for scheduling and listing, which is all this test does. The
        // block ends the service and closes the database before the file is opened again, so the
        // entry read later must come from disk.
        NotificationService service(*db, nullptr);
        ScheduledNotification n = Entry(5, "kept", Utc(7, 12));
        n.badgeNumber = 3;
        n.reschedule = true;
        ASSERT_TRUE(service.Schedule(n));
    }
    auto db = Database::Open(dir / "profile.db", error);
    ASSERT_TRUE(db) << error;
    NotificationService service(*db, nullptr);
    const auto pending = service.Pending();
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending[0].title, "kept");
    EXPECT_EQ(pending[0].body, "body of kept");
    EXPECT_EQ(pending[0].deliveryTime, Utc(7, 12));
    EXPECT_EQ(pending[0].badgeNumber, 3);
    EXPECT_TRUE(pending[0].reschedule);
}

TEST(LibnotifyNotifier, FailsQuietlyWithoutASessionBus) {
    const char* old = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    // Copied because the pointer from getenv may no longer hold after setenv. An unset variable is
    // kept apart from an empty one, so that the end of the test can restore either.
    const std::optional<std::string> saved = old ? std::optional<std::string>(old) : std::nullopt;
    setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/lexiloop-test-bus", 1);
    {
        // Created after the address is changed and destroyed before it is restored, so the
        // notifier only knows the bus that does not exist.
        LibnotifyNotifier notifier("lexiloop-test");
        EXPECT_FALSE(notifier.Show(Entry(1, "nobody listens", Utc(1, 1)), {"daily", "Daily Puzzle", ""}));
    }
    if (saved)
        setenv("DBUS_SESSION_BUS_ADDRESS", saved->c_str(), 1);
    else
        unsetenv("DBUS_SESSION_BUS_ADDRESS");
}

}  // namespace
}  // namespace lexiloop
