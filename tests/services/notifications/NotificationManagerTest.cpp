/*
 * Exercises the notification manager against the game's real schedule, with a movable clock and a
 * notifier that records what was shown. A reminder sent through the manager becomes a pending
 * entry in the service, keyed by its id, and moves on to the notifier once its time has come and
 * someone looks, either by asking for delivery directly or through the frame tick. The tests also
 * pin the channel chosen for each id and the effect of switching notifications off.
 */
#include "services/notifications/NotificationManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Log.h"
#include "support/FeatureGame.h"

namespace lexiloop {
namespace {

class NotificationManagerTest : public ::testing::Test {
protected:
    DateTime At(int day) const { return DateTime(2024, 6, day, 12, 0, 0, DateTimeKind::Utc); }
    testing::FeatureGame world{"Europe/Berlin"};
    // These references point into `world`, so it must stay declared above them.
    NotificationManager& notifications = *world.game.notificationManager;
    NotificationService& service = *world.game.notificationService;
    IPreferences& preferences = *world.game.platform().preferences;
};

TEST_F(NotificationManagerTest, ChannelsAreCreatedInOrderAndChosenByTheId) {
    const auto channels = service.Channels();
    // An ASSERT, because the lines below index up to the third channel.
    ASSERT_EQ(channels.size(), 3u);
    EXPECT_EQ(channels[0].id, "lexiloop_notification_channel_general");
    EXPECT_EQ(channels[0].name, "General");
    EXPECT_EQ(channels[1].name, "Daily Puzzle");
    EXPECT_EQ(channels[2].description, "Weekly event reminders");
    EXPECT_TRUE(notifications.IsReady());

    const std::string daily = NotificationManager::DailyChannelId, weekly = NotificationManager::WeeklyEventChannelId,
                      general = NotificationManager::DefaultChannelId;
    // Indexed by notification id: 1, 4 and 5 go to the daily channel, 6 to 11 to the weekly one,
    // and 0, 2, 3 and 12 to the general one.
    const std::vector<std::string> expected = {general, daily,  general, general, daily,  daily, weekly,
                                               weekly,  weekly, weekly,  weekly,  weekly, general};
    for (int id = 0; id <= 12; ++id) EXPECT_EQ(NotificationManager::ChannelIdFor(id), expected[id]) << id;
}

TEST_F(NotificationManagerTest, SendingReplacesThePendingEntryAndWritesTheConsoleLine) {
    std::vector<std::string> lines;
    // The message arrives as a view, so it is copied into a string that can be read after the
    // callback returns.
    LogSubscription subscription([&](std::string_view m, std::string_view, LogKind) { lines.emplace_back(m); });
    notifications.SendNotification(4, "Old", "old body", At(2), std::nullopt, false);
    notifications.SendNotification(4, "Title", "Body", At(3), std::nullopt, false);
    const auto pending = service.Pending();
    // Both calls used id 4, so the second took the place of the first instead of adding an entry.
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending[0].title, "Title");
    EXPECT_EQ(pending[0].channelId, NotificationManager::DailyChannelId);
    EXPECT_EQ(pending[0].smallIcon, "small_icon");
    EXPECT_EQ(pending[0].largeIcon, "large_icon");
    EXPECT_TRUE(pending[0].autoCancel);
    EXPECT_FALSE(pending[0].badgeNumber.has_value());
    ASSERT_FALSE(lines.empty());
    // The same moment twice: Berlin is on summer time in June, UTC+2, so 12:00 UTC is 14:00 local.
    EXPECT_EQ(lines.back(), "Notification set 4 Title Body (UTC) 2024-06-03T12:00:00 (Local) 2024-06-03T14:00:00");
}

TEST_F(NotificationManagerTest, SwitchedOffNothingIsScheduledEvenForTheDailyPuzzle) {
    notifications.SendNotification(2, "kept?", "", At(2), std::nullopt, false);
    notifications.TurnOff();
    EXPECT_TRUE(service.Pending().empty());
    // Set here by hand because IsOn is expected to follow this preference; with it at 0, sending
    // is dropped without an entry.
    preferences.SetInt("Notifications", 0);
    EXPECT_FALSE(notifications.IsOn());
    notifications.SendNotification(NotificationManager::DailyPuzzleNotificationEarlyId, "t", "b", At(2),
                                          std::nullopt, false);
    EXPECT_TRUE(service.Pending().empty());
    preferences.SetInt("Notifications", 1);
    notifications.TurnOn();
    EXPECT_TRUE(service.Pending().empty());  // comes back only as features schedule again
}

TEST_F(NotificationManagerTest, DueRemindersAreDeliveredWhileTheGameRuns) {
    world.clock().SetUtcNow(At(1));
    notifications.SendNotification(1, "Soon", "b", At(2), std::nullopt, false);
    EXPECT_EQ(notifications.DeliverDueNotifications(), 0);
    // Moves the clock to exactly the delivery time, which already counts as due.
    world.clock().Advance(TimeSpan(1, 0, 0, 0));
    EXPECT_EQ(notifications.DeliverDueNotifications(), 1);
    ASSERT_EQ(world.notifier->shown.size(), 1u);
    EXPECT_EQ(world.notifier->shown[0].title, "Soon");
}

TEST_F(NotificationManagerTest, FrameTicksLookAtTheScheduleEveryThirtySeconds) {
    world.clock().SetUtcNow(At(1));
    // This look also starts the thirty-second wait that the steps below measure.
    notifications.Tick();  // first look: nothing due yet
    notifications.SendNotification(1, "Due in ten seconds", "b", At(1).AddSeconds(10), std::nullopt, false);
    // At 20 s the reminder is 10 s overdue, yet the last look was less than thirty seconds ago.
    world.clock().AdvanceSeconds(20);
    notifications.Tick();
    EXPECT_TRUE(world.notifier->shown.empty());  // too soon to look again
    // Now exactly 30 s after the first look, which is enough for the next one.
    world.clock().AdvanceSeconds(10);
    notifications.Tick();
    EXPECT_EQ(world.notifier->shown.size(), 1u);
}

}  // namespace
}  // namespace lexiloop
