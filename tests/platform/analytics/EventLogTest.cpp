/*
 * Runs an event log over an in-memory database and a clock that is moved by hand. Two sinks write
 * through one shared log, so a test can check the order of entries across both, the exact JSON
 * that each sink produces and the time stamped on each entry. The other test overfills a log with
 * a small cap, then opens a second log on the same database to see what was kept.
 */
#include "platform/analytics/EventLog.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/analytics/LocalAnalytics.h"
#include "platform/analytics/LocalSocialEvents.h"
#include "platform/time/FakeClock.h"

namespace lexiloop {
namespace {

TEST(EventLogTest, BothSinksAppendInOrderWithParametersInTheOrderGiven) {
    auto db = Database::OpenInMemory();
    FakeClock clock;
    EventLog log(*db, clock);
    LocalAnalytics analytics(log);
    LocalSocialEvents social(log);
    analytics.SetUserId("u1");
    analytics.LogEvent("RepeatLevelStart", {{"RepeatLevel", false, "", 12}, {"playerId", true, "u1", 0}});
    clock.AdvanceSeconds(1.5);
    // The value argument comes first in the JSON, as _valueToSum, and is written even when it is
    // 0.
    social.LogAppEvent("RepeatLevelStart", 0, {{"RepeatLevel", 12.0}, {"playerId", std::string("u1")}});

    const auto all = log.Entries();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].sink, "analytics");
    EXPECT_EQ(all[0].userId, "u1");
    EXPECT_EQ(all[0].name, "RepeatLevelStart");
    EXPECT_EQ(all[0].parameters, R"({"RepeatLevel":12.0,"playerId":"u1"})");
    // The clock has moved on 1.5 seconds since this entry, so its time is found by going back from
    // now.
    EXPECT_EQ(all[0].timeUtc, clock.UtcNow().AddSeconds(-1.5).ToIsoString());
    EXPECT_EQ(all[1].sink, "social");
    EXPECT_EQ(all[1].parameters, R"({"_valueToSum":0.0,"RepeatLevel":12.0,"playerId":"u1"})");
    EXPECT_EQ(all[1].timeUtc, clock.UtcNow().ToIsoString());
    EXPECT_EQ(log.Entries("social").size(), 1u);
}

TEST(EventLogTest, OnlyTheNewestEventsAreKept) {
    auto db = Database::OpenInMemory();
    FakeClock clock;
    {
        EventLog log(*db, clock, 10);
        for (int i = 0; i < 2500; ++i) log.Append("analytics", "", "E" + std::to_string(i), "{}");
        // Pruned as it goes: at most a thousand past the cap between prunes.
        EXPECT_LE(log.Entries().size(), 1010u);
    }
    EventLog reopened(*db, clock, 10);  // the next start-up
    const auto kept = reopened.Entries();
    // Between prunes the table may exceed the cap, but after reopening it holds exactly ten of E0
    // to E2499.
    ASSERT_EQ(kept.size(), 10u);
    EXPECT_EQ(kept.front().name, "E2490");
    EXPECT_EQ(kept.back().name, "E2499");
    reopened.Append("analytics", "", "E2500", "{}");
    EXPECT_EQ(reopened.Entries().back().name, "E2500");
}

}  // namespace
}  // namespace lexiloop
