/*
 * Checks that the dependency callback waits for the main-thread queue: the status is still unset
 * right after the call and becomes Available once the queue has run.
 */
#include "platform/cloud/LocalCloudApp.h"

#include <gtest/gtest.h>

#include <optional>

#include "platform/time/FakeClock.h"

namespace lexiloop {
namespace {

TEST(LocalCloudAppTest, DependenciesAreReportedAvailableOnTheNextFrame) {
    FakeClock clock;
    MainThreadQueue queue(clock);
    LocalCloudApp app(queue);
    std::optional<DependencyStatus> status;
    app.CheckAndFixDependenciesAsync([&](DependencyStatus s) { status = s; });
    EXPECT_FALSE(status);
    queue.RunPending();
    EXPECT_EQ(status, DependencyStatus::Available);
}

}  // namespace
}  // namespace lexiloop
