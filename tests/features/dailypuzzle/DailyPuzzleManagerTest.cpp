/*
 * Checks when daily puzzles open and end, what the countdown shows, which reminders are scheduled
 * and which rewards are drawn. Puzzles change at 14:00 local time, and CheckTime is the step that
 * moves the stored state on, so most cases set the clock, call it and read the puzzle number from
 * the data manager. Opened writes a state directly for cases that begin in the middle of a puzzle.
 * A puzzle number of 0 means that none has opened.
 */
#include "features/dailypuzzle/DailyPuzzleManager.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "services/utils/Utils.h"
#include "support/FeatureGame.h"

namespace lexiloop {
namespace {

// These are wall-clock times in 2024, read in the time zone of the test game, which is what the
// clock-change case relies on.
DateTime Local(int month, int day, int h, int mi = 0, int s = 0) {
    return DateTime(2024, month, day, h, mi, s, DateTimeKind::Local);
}

// Level 13 is the lowest at which puzzles open; cases about the lock lower it again.
class DailyPuzzleManagerTest : public ::testing::Test {
protected:
    DailyPuzzleManagerTest() { world.SetLevel(13); }
    void At(const DateTime& local) { world.clock().SetLocalNow(local); }
    // The clock has to move before CheckTime runs, as the check works from the current time.
    int CheckAt(const DateTime& local) {
        At(local);
        daily.CheckTime();
        return data.GetDailyPuzzleLevel();
    }
    // Sets only the number and the begin time. The started and finished flags keep their values,
    // so a case that needs them sets them itself.
    void Opened(int puzzle, const DateTime& local) {
        data.SetDailyPuzzleLevel(puzzle);
        data.SetDailyPuzzleBeginTime(Utils::DateTimeToUnixTimeStamp(local));
    }

    testing::FeatureGame world{"America/New_York"};
    DailyPuzzleManager& daily = *world.game.dailyPuzzleManager;
    DataManager& data = *world.game.dataManager;
};

// A new player each case, so one game at a time.
TEST(DailyPuzzleManager, FirstPuzzleOpensAtOnceAtAnyHourAndLastsUntilTheNext14h) {
    struct Case {
        int hour;
        DateTime end;
    } cases[] = {
        {3, Local(3, 5, 14)}, {13, Local(3, 5, 14)}, {14, Local(3, 6, 14)}, {23, Local(3, 6, 14)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hour);
        testing::FeatureGame fresh{"America/New_York"};
        fresh.SetLevel(13);
        DailyPuzzleManager& manager = *fresh.game.dailyPuzzleManager;
        DataManager& data = *fresh.game.dataManager;
        // The half hour puts each start between whole hours: a puzzle opened at 13:30 lasts 30
        // minutes, one opened at 14:30 until 14:00 the next day.
        fresh.clock().SetLocalNow(Local(3, 5, c.hour, 30));
        manager.CheckTime();
        EXPECT_EQ(data.GetDailyPuzzleLevel(), 1);
        EXPECT_FALSE(data.IsDailyPuzzleStarted());
        EXPECT_TRUE(manager.IsDailyPuzzleAvailable());
        // The end itself still belongs to the old puzzle; one second later the next one opens.
        fresh.clock().SetLocalNow(c.end);
        manager.CheckTime();
        EXPECT_EQ(data.GetDailyPuzzleLevel(), 1);
        fresh.clock().SetLocalNow(c.end.AddSeconds(1));
        manager.CheckTime();
        EXPECT_EQ(data.GetDailyPuzzleLevel(), 2);
    }
}

TEST_F(DailyPuzzleManagerTest, NothingOpensOrIsScheduledBeforeLevel13) {
    world.SetLevel(12);
    EXPECT_EQ(CheckAt(Local(3, 5, 15)), 0);
    EXPECT_TRUE(world.Pending().empty());
}

TEST_F(DailyPuzzleManagerTest, NextPuzzleStartsFreshAndWrapsAfterTheLast) {
    // 44 is the last puzzle, so the next number is 1, not 45.
    Opened(44, Local(3, 4, 15));
    data.SetDailyPuzzleStarted(true);
    data.SetDailyPuzzleFinished(true);
    // Left-over play data stands for a board in progress; the new puzzle must not continue it.
    data.dataModel->dailyPlayData = std::make_shared<PlayData>();
    EXPECT_FALSE(daily.IsDailyPuzzleAvailable());
    EXPECT_EQ(CheckAt(Local(3, 5, 14, 0, 1)), 1);
    EXPECT_FALSE(data.IsDailyPuzzleStarted());
    EXPECT_TRUE(daily.IsDailyPuzzleAvailable());
    EXPECT_EQ(data.GetPlayData(GameMode::Daily), nullptr);
    // The begin time is the moment of the check, one second past 14:00, not the 14:00 boundary.
    EXPECT_EQ(data.GetDailyPuzzleBeginTime(), Utils::DateTimeToUnixTimeStamp(Local(3, 5, 14, 0, 1)));
}

TEST_F(DailyPuzzleManagerTest, ThreeDaysAwayOpenOnlyTheNextPuzzleUntil14hThatDay) {
    Opened(7, Local(3, 4, 15));
    // Two further boundaries passed while the player was away, yet 7 is followed by 8. Opened at
    // 10:00 on the 7th, it ends at 14:00 the same day, so it lasts four hours.
    EXPECT_EQ(CheckAt(Local(3, 7, 10)), 8);
    const DateTime begin = Utils::UnixTimeStampToDateTime(data.GetDailyPuzzleBeginTime());
    EXPECT_EQ(daily.GetPuzzleEndTime(begin), Local(3, 7, 14));
    EXPECT_EQ(CheckAt(Local(3, 7, 13, 59, 59)), 8);
}

TEST_F(DailyPuzzleManagerTest, CountdownRunsInTheLastSixHoursOfAnOpenPuzzle) {
    Opened(3, Local(3, 4, 15));
    struct Case {
        DateTime at;
        TimeSpan remaining;
        bool countdown;
    } cases[] = {
        {Local(3, 5, 13, 59, 1), TimeSpan(0, 0, 59), true},
        {Local(3, 5, 8, 30), TimeSpan(5, 30, 0), true},
        {Local(3, 5, 8, 0), TimeSpan(6, 0, 0), false},
        // The hours component of a whole day is 0: the button's "1 day" moment.
        {Local(3, 5, 14, 0), TimeSpan(1, 0, 0, 0), true},
        {Local(3, 5, 14, 0, 1), TimeSpan(23, 59, 59), false},
    };
    // CheckTime is not called here, so the remaining time comes from the clock alone, counted to
    // the next 14:00. At 08:00 the hours component is 6 and there is no countdown yet; at 08:30 it
    // is 5 and there is one.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.at.ToIsoString());
        At(c.at);
        EXPECT_EQ(daily.GetRemainingTime(), c.remaining);
        EXPECT_EQ(daily.IsCountdownTime(), c.countdown);
    }
    // The same moment gave a countdown in the loop above; finishing the puzzle is what turns it
    // off.
    data.SetDailyPuzzleFinished(true);
    At(Local(3, 5, 13, 59, 1));
    EXPECT_FALSE(daily.IsCountdownTime());
}

TEST_F(DailyPuzzleManagerTest, ThreeRemindersFollowTheNextOpeningAcrossAClockChange) {
    // New York moves its clocks forward on 2024-03-10.
    CheckAt(Local(3, 9, 10));
    struct Expected {
        int id;
        DateTime utc;
        const char* body;
    } expected[] = {
        {1, DateTime(2024, 3, 9, 19, 0, 0, DateTimeKind::Utc), "Solve the puzzle and earn a big reward!"},
        {4, DateTime(2024, 3, 10, 18, 0, 0, DateTimeKind::Utc), "Can you solve it?"},
        {5, DateTime(2024, 3, 11, 18, 0, 0, DateTimeKind::Utc), "Can you solve it?"},
    };
    ASSERT_EQ(world.Pending().size(), 3u);
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.id);
        const auto n = world.PendingById(e.id);
        ASSERT_TRUE(n);
        EXPECT_EQ(n->deliveryTime, e.utc);
        EXPECT_EQ(n->title, "New daily puzzle is waiting for you!");
        EXPECT_EQ(n->body, e.body);
        EXPECT_EQ(n->channelId, NotificationManager::DailyChannelId);
    }
    // After the 14:00 opening the reminders are scheduled again under the same ids, so the count
    // stays at three instead of growing to six.
    CheckAt(Local(3, 9, 15));  // moved on by a day
    EXPECT_EQ(world.PendingById(1).value().deliveryTime, DateTime(2024, 3, 10, 18, 0, 0, DateTimeKind::Utc));
    EXPECT_EQ(world.Pending().size(), 3u);
}

TEST_F(DailyPuzzleManagerTest, RewardIsOneOfThreeListsAlwaysWithThirtyWisdom) {
    // Each text is the list in order, with the trailing separator the loop below leaves, so a
    // changed order of items fails too.
    const std::set<std::string> allowed = {"Coin 50, Wisdom 30, ", "Coin 15, Hint 1, Wisdom 30, ", "Hint 1, Wisdom 30, "};
    std::set<std::string> seen;
    for (int i = 0; i < 300; ++i) {
        std::string text;
        const auto rewards = daily.GetRewards();
        for (const auto& item : *rewards) text += ToString(item.type) + " " + std::to_string(item.amount) + ", ";
        EXPECT_TRUE(allowed.count(text)) << text;
        seen.insert(text);
    }
    // Equality needs each of the three lists to turn up at least once, which is why there are 300
    // draws.
    EXPECT_EQ(seen, allowed);
}

}  // namespace
}  // namespace lexiloop
