#include "services/analytics/LogManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "app/Game.h"
#include "platform/Log.h"
#include "services/analytics/AchievementIds.h"
#include "support/SignedInGame.h"

namespace lexiloop {
namespace {

using testing::Pump;

class LogManagerTest : public testing::SignedInGame {
protected:
    void LoadData() {
        game.firebaseDatabaseManager->Init();
        game.dataManager->Init();
        Pump(game);
    }

    // Needs at least one entry in the sink, since back() on an empty list is undefined.
    EventLog::Entry Last(const char* sink) { return game.eventLog->Entries(sink).back(); }
};

TEST_F(LogManagerTest, BeforeTheDataIsReadyOnlyThePlayerIdAndSignInAreAdded) {
    game.logManager->Log("ProgressLevelStart");
    const auto analytics = Last(EventLog::ANALYTICS_SINK);
    EXPECT_EQ(analytics.name, "ProgressLevelStart");
    EXPECT_EQ(analytics.userId, userId);
    EXPECT_EQ(analytics.parameters, R"({"playerId":")" + userId + R"(","googlePlayAuth":"False"})");
    const auto social = Last(EventLog::SOCIAL_SINK);
    EXPECT_EQ(social.name, "ProgressLevelStart");
    // The social sink gets the same parameters behind a leading _valueToSum, which is 0.0 here.
    EXPECT_EQ(social.parameters, R"({"_valueToSum":0.0,"playerId":")" + userId + R"(","googlePlayAuth":"False"})");
}

TEST_F(LogManagerTest, WithTheDataReadyTheStandardParametersFollowTheCallersOwn) {
    LoadData();
    game.dataManager->ForceAdd({InventoryType::Coin, 20});
    game.dataManager->IncreaseTotalPayment(2);
    std::vector<LogParameter> parameters{LogParameter("RepeatLevel", 17)};
    game.logManager->Log("RepeatLevelStart", parameters);
    // One parameter of the caller's plus five standard ones: player id, Google Play state, level,
    // coins and payment.
    ASSERT_EQ(parameters.size(), 6u) << "appended to the caller's list";
    // The 320 coins are the 20 added above on top of the 300 the fresh data starts with.
    EXPECT_EQ(Last(EventLog::ANALYTICS_SINK).parameters,
              R"({"RepeatLevel":17.0,"playerId":")" + userId +
                  R"(","googlePlayAuth":"False","playerLevel":1.0,"playerCoin":320.0,"totalPayment":2.0})");

    // With an event type set, weeklyEvent joins the end of the list; the event logged before this
    // had none.
    game.dataManager->GetWeeklyEventData()->eventType = WeeklyEventType::WordFind;
    game.gameServices->SetInteractiveChoice("ada");
    game.firebaseAuthManager->LoginGooglePlayGames([] {}, [] {});
    Pump(game);
    game.logManager->Log("WeeklyEventButtonClicked");
    EXPECT_EQ(Last(EventLog::SOCIAL_SINK).parameters,
              R"({"_valueToSum":0.0,"playerId":")" + userId +
                  R"(","googlePlayAuth":"True","playerLevel":1.0,"playerCoin":320.0,"totalPayment":2.0,"weeklyEvent":"WordFind"})");
}

TEST_F(LogManagerTest, ParametersAsTextAreOneLinePerParameter) {
    const std::vector<LogParameter> parameters{LogParameter("level", 12), LogParameter("GameMode", "Daily")};
    EXPECT_EQ(game.logManager->GetParametersAsString(parameters), "level: 12\nGameMode: Daily\n");
    EXPECT_EQ(game.logManager->GetParametersAsString({}), "");
}

TEST(LogParameterTest, NumbersUseTheInvariantShortestForm) {
    // The rows sit on both sides of the switch to exponent form: 0.0001 and 1e14 stay plain, while
    // 0.00001 and 1e15 turn into 1E-05 and 1E+15.
    const struct { double value; const char* text; } cases[] = {
        {12, "12"},           {-3, "-3"},        {0.5, "0.5"},          {1.25, "1.25"},
        {0, "0"},             {0.0001, "0.0001"}, {0.00001, "1E-05"},   {123456.75, "123456.75"},
        {1e14, "100000000000000"}, {1e15, "1E+15"}, {2.5e20, "2.5E+20"}, {2147483647, "2147483647"},
        {std::numeric_limits<double>::quiet_NaN(), "NaN"}, {-std::numeric_limits<double>::infinity(), "-Infinity"},
    };
    for (const auto& c : cases) EXPECT_EQ(LogParameter("n", c.value).GetParameterValue(), c.text) << c.text;
    EXPECT_EQ(LogParameter("s", "x y").GetParameterValue(), "x y");
}

TEST_F(LogManagerTest, LevelAchievedGoesStraightToTheSocialSinkAndAchievementsAreRecorded) {
    game.socialSdkManager->LogLevelAchieved(25);
    const auto social = Last(EventLog::SOCIAL_SINK);
    EXPECT_EQ(social.name, ISocialEvents::LEVEL_ACHIEVED_EVENT);
    EXPECT_EQ(social.parameters, R"({"_valueToSum":1.0,"level":25.0})");
    // Holds because neither the fixture's start-up nor the call above wrote to the analytics sink.
    EXPECT_TRUE(game.eventLog->Entries(EventLog::ANALYTICS_SINK).empty());

    AchievementReporterManager::Instance->Report(AchievementIds::achievement_complete_level_25);
    EXPECT_EQ(game.achievementReporterManager->reportedIds,
              std::vector<std::string>{"achievement_complete_level_25"});
    // Reported again with every later level: remembered once.
    for (int level = 0; level < 100; ++level) {
        AchievementReporterManager::Instance->Report(AchievementIds::achievement_complete_level_10);
        AchievementReporterManager::Instance->Report(AchievementIds::achievement_complete_level_25);
    }
    // The order is that of the first report: 25 was recorded before the loop, so it stays ahead of
    // 10.
    EXPECT_EQ(game.achievementReporterManager->reportedIds,
              (std::vector<std::string>{"achievement_complete_level_25", "achievement_complete_level_10"}));
}

}  // namespace
}  // namespace lexiloop
