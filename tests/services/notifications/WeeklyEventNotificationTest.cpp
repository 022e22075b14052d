#include "services/notifications/WeeklyEventNotification.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "services/utils/Utils.h"
#include "support/FeatureGame.h"

namespace lexiloop {
namespace {

// 2024-01-01 is a Monday; Berlin is UTC+1 in January.
DateTime Local(int d, int h, int mi = 0) { return DateTime(2024, 1, d, h, mi, 0, DateTimeKind::Local); }
DateTime Utc(int d, int h) { return DateTime(2024, 1, d, h, 0, 0, DateTimeKind::Utc); }

class WeeklyEventNotificationTest : public ::testing::Test {
protected:
    WeeklyEventNotificationTest() {
        // Level 85 is the lowest with weekly reminders; the locked-player test uses 84.
        world.SetLevel(85);
        // A leftover under every weekly id, so a reminder that no longer applies shows as gone.
        for (int id : NotificationManager::WeeklyEventNotificationIds)
            notifications.SendNotification(id, "old", "", Utc(30, 0), std::nullopt, false);
    }
    // Writes into the game's live record, so the next update sees the event as running since
    // `began`.
    void Running(WeeklyEventType type, const DateTime& began, bool completed) {
        auto record = world.game.dataManager->GetWeeklyEventData();
        record->eventType = type;
        record->beginTime = Utils::DateTimeToUnixTimeStamp(began);
        record->isCompleted = completed;
    }
    // id -> "title @ UTC time" for the weekly ids.
    std::map<int, std::string> Pending() {
        // Gathering titles and times into one map lets a test compare the whole set, so an
        // unexpected extra reminder fails too.
        std::map<int, std::string> out;
        for (const auto& n : world.Pending())
            if (n.id >= 6 && n.id <= 11) out[n.id] = n.title + " @" + n.deliveryTime.ToIsoString();
        return out;
    }

    testing::FeatureGame world{"Europe/Berlin"};
    NotificationManager& notifications = *world.game.notificationManager;
    WeeklyEventManager& weekly = *world.game.weeklyEventManager;
};

TEST_F(WeeklyEventNotificationTest, RunningEventGetsOnlyItsEndReminderAndTheOthersBoth) {
    Running(WeeklyEventType::WordFind, Local(1, 9), false);
    world.clock().SetLocalNow(Local(2, 10));  // Tuesday
    WeeklyEventNotification::UpdateWeeklyEventNotification();
    EXPECT_EQ(Pending(), (std::map<int, std::string>{
                             {7, "Sweet Words event is about to finish! @2024-01-02T15:00:00"},
                             {8, "Full Bloom event is here! @2024-01-03T07:00:00"},
                             {9, "Full Bloom event is about to finish! @2024-01-04T15:00:00"},
                             {10, "Hidden Gems event started! Collect the gems! @2024-01-05T07:00:00"},
                             {11, "Hidden Gems event is about to finish! @2024-01-07T15:00:00"},
                         }));
    EXPECT_EQ(world.PendingById(10).value().body, "Big rewards are waiting for you!");
    EXPECT_EQ(world.PendingById(11).value().body, "Hurry up!");
    EXPECT_EQ(world.PendingById(8).value().channelId, NotificationManager::WeeklyEventChannelId);
}

TEST_F(WeeklyEventNotificationTest, CompletedOrNearlyOverEventGetsNoEndReminder) {
    Running(WeeklyEventType::WordFind, Local(1, 9), true);
    world.clock().SetLocalNow(Local(2, 10));
    WeeklyEventNotification::UpdateWeeklyEventNotification();
    EXPECT_FALSE(world.PendingById(6));
    EXPECT_FALSE(world.PendingById(7));

    Running(WeeklyEventType::WordFind, Local(1, 9), false);
    // One minute after the 16:00 end reminder would have been due, so it is dropped, while the
    // next event's start is unaffected.
    world.clock().SetLocalNow(Local(2, 16, 1));  // less than 8 hours before Wednesday
    WeeklyEventNotification::UpdateWeeklyEventNotification();
    EXPECT_FALSE(world.PendingById(7));
    EXPECT_TRUE(world.PendingById(8));
}

TEST_F(WeeklyEventNotificationTest, LockedPlayerHasNoWeeklyReminders) {
    world.SetLevel(84);
    world.clock().SetLocalNow(Local(2, 10));
    WeeklyEventNotification::UpdateWeeklyEventNotification();
    // The leftovers under all weekly ids are gone too, so the update clears even when it schedules
    // nothing.
    EXPECT_TRUE(Pending().empty());
}

TEST_F(WeeklyEventNotificationTest, ScheduleCheckKeepsTheRemindersUpToDate) {
    world.clock().SetLocalNow(Local(6, 12));  // Saturday: the gem event starts now
    weekly.CheckTime();
    ASSERT_TRUE(weekly.IsActive(WeeklyEventType::HintUse));
    // The check updated before starting, so the running event's start reminder was still due then.
    const auto pending = Pending();
    EXPECT_EQ(pending.count(6), 0u);  // Friday 08:00 had passed
    EXPECT_EQ(pending.at(7), "Hidden Gems event is about to finish! @2024-01-07T15:00:00");
    EXPECT_EQ(pending.at(8), "Sweet Words are ready! Gather all candies! @2024-01-08T07:00:00");
}

}  // namespace
}  // namespace lexiloop
