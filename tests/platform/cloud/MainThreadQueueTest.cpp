#include "platform/cloud/MainThreadQueue.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "platform/Log.h"
#include "platform/time/FakeClock.h"
#include "support/QuietLog.h"

namespace lexiloop {
namespace {

TEST(MainThreadQueueTest, WorkPostedWhileRunningWaitsForTheNextFrame) {
    FakeClock clock;
    MainThreadQueue queue(clock);
    std::string trace;
    queue.Post([&] {
        trace += "a";
        // Posted during the first run, so it is left out of that run's count of 2 and makes up the
        // next run's count of 1.
        queue.Post([&] { trace += "c"; });
    });
    queue.Post([&] { trace += "b"; });
    EXPECT_EQ(queue.RunPending(), 2u);
    EXPECT_EQ(trace, "ab");
    EXPECT_EQ(queue.RunPending(), 1u);
    EXPECT_EQ(trace, "abc");
}

TEST(MainThreadQueueTest, DelayedWorkRunsOnceItsRealTimeHasPassed) {
    FakeClock clock;
    MainThreadQueue queue(clock);
    int runs = 0;
    queue.PostDelayed(0.5, [&] { ++runs; });
    clock.AdvanceSeconds(0.49);
    queue.RunPending();
    EXPECT_EQ(runs, 0);
    // Brings the total to the full 0.5 seconds; work runs as soon as its delay is reached, not
    // only after it.
    clock.AdvanceSeconds(0.01);
    queue.RunPending();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(queue.PendingCount(), 0u);
}

TEST(MainThreadQueueTest, ThrowingWorkIsReportedAndTheRestStillRuns) {
    FakeClock clock;
    MainThreadQueue queue(clock);
    testing::QuietLog quiet;
    std::string reported;
    LogSubscription subscription([&](std::string_view message, std::string_view, LogKind kind) {
        if (kind == LogKind::Exception) reported = message;
    });
    bool ran = false;
    queue.Post([] { throw std::runtime_error("boom"); });
    queue.Post([&] { ran = true; });
    queue.RunPending();
    EXPECT_TRUE(ran);
    EXPECT_EQ(reported, "boom");
}

}  // namespace
}  // namespace lexiloop
