#include "features/words/PlayerHistory.h"

#include <gtest/gtest.h>

#include "platform/storage/Database.h"
#include "platform/time/FakeClock.h"

namespace lexiloop {
namespace {

class PlayerHistoryTest : public ::testing::Test {
protected:
    void At(int year, int month, int day, int hour = 12) {
        clock.SetLocalNow(DateTime(year, month, day, hour, 0, 0, DateTimeKind::Local));
    }
    std::unique_ptr<Database> db = Database::OpenInMemory();
    FakeClock clock;
    PlayerHistory history{*db, clock};
};

TEST_F(PlayerHistoryTest, TheChartCountsTheLevelsOfEachOfTheLast30LocalDays) {
    At(2027, 1, 2, 23);  // late in the evening still counts for that day
    history.OnLevelFinished(GameMode::Progress);
    At(2027, 1, 3, 0);
    history.OnLevelFinished(GameMode::Progress);
    history.OnLevelFinished(GameMode::Repeat);
    At(2026, 11, 1);  // long before the chart's first day
    history.OnLevelFinished(GameMode::Progress);
    At(2027, 1, 5);
    history.OnLevelFinished(GameMode::Daily);
    const PlayerHistory::Summary s = history.Summarize();
    ASSERT_EQ(s.levelsPerDay.size(), 30u);
    EXPECT_EQ(s.levelsPerDay[29], 1) << "today";
    EXPECT_EQ(s.levelsPerDay[28], 0);
    EXPECT_EQ(s.levelsPerDay[27], 2) << "3 January";
    EXPECT_EQ(s.levelsPerDay[26], 1) << "2 January";
    int sum = 0;
    for (int n : s.levelsPerDay) sum += n;
    EXPECT_EQ(sum, 4);
    EXPECT_EQ(s.levels, 5) << "the total counts every level ever finished";
    EXPECT_FALSE(s.Empty());
}

TEST_F(PlayerHistoryTest, TheStreakCountsDailyPuzzleDaysInARowUpToTodayOrYesterday) {
    for (int day : {27, 29, 30, 31}) {
        At(2026, 12, day);
        history.OnLevelFinished(GameMode::Daily);
    }
    At(2027, 1, 1);
    EXPECT_EQ(history.Summarize().dailyStreak, 3) << "today's puzzle is still open";
    history.OnLevelFinished(GameMode::Progress);
    EXPECT_EQ(history.Summarize().dailyStreak, 3) << "a progress level is no daily puzzle";
    history.OnLevelFinished(GameMode::Daily);
    const auto today = history.Summarize();
    EXPECT_EQ(today.dailyStreak, 4);
    EXPECT_EQ(today.year, 2027);
    EXPECT_EQ(today.month, 1);
    EXPECT_EQ(today.dailyPuzzleDays, std::vector<int>{1}) << "the calendar shows this month's";
    At(2027, 1, 3);
    EXPECT_EQ(history.Summarize().dailyStreak, 0) << "a missed day ends it";
}

TEST_F(PlayerHistoryTest, TotalsAndTheCollectionFollowWhatWasReported) {
    EXPECT_TRUE(history.Summarize().Empty());
    At(2027, 1, 5);
    history.OnWordFound("EAT", false);
    history.OnWordFound("tea", true);
    history.OnWordFound("eat", false);
    history.OnHintUsed();
    history.OnDartUsed();
    history.OnDartUsed();
    history.OnCoinsEarned(25);
    history.OnCoinsEarned(-5);
    const auto s = history.Summarize();
    EXPECT_EQ(s.words, 2);
    EXPECT_EQ(s.extraWords, 1);
    EXPECT_EQ(s.hints, 1);
    EXPECT_EQ(s.darts, 2);
    EXPECT_EQ(s.coins, 25);
    EXPECT_EQ(s.collected, 2);
    const auto words = history.Collection("E");
    ASSERT_EQ(words.size(), 1u);
    EXPECT_EQ(words[0].word, "eat") << "kept in lower case, searched in any case";
    EXPECT_EQ(words[0].times, 2);
    EXPECT_EQ(words[0].firstFound, PlayerHistory::SecondsOf(DateTime(2027, 1, 5, 12, 0, 0)));
}

}  // namespace
}  // namespace lexiloop
