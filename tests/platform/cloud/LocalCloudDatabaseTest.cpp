#include "platform/cloud/LocalCloudDatabase.h"

#include <gtest/gtest.h>

#include <optional>

#include "platform/cloud/CloudError.h"
#include "platform/Log.h"
#include "platform/time/FakeClock.h"
#include "support/QuietLog.h"
#include "support/TempDir.h"

namespace lexiloop {
namespace {

class LocalCloudDatabaseTest : public ::testing::Test {
protected:
    // Uses the same file throughout a test, so opening again after the first database is gone
    // shows what reached the disk.
    std::unique_ptr<Database> Open() {
        std::string error;
        auto db = Database::Open(dir / "profile.db", error);
        EXPECT_NE(db, nullptr) << error;
        return db;
    }

    ReadResult Read(LocalCloudDatabase& nodes, const std::string& path) {
        std::optional<ReadResult> result;
        nodes.GetValueAsync(path, [&](const ReadResult& r) { result = r; });
        EXPECT_FALSE(result) << "completed before the next frame";
        queue.RunPending();
        EXPECT_TRUE(result);
        // If the callback never came, the check above has already failed, and the empty result
        // keeps the test from reading an unset optional.
        return result.value_or(ReadResult{});
    }

    testing::TempDir dir;
    FakeClock clock;
    MainThreadQueue queue{clock};
};

TEST_F(LocalCloudDatabaseTest, SetIsStoredWhenItReturnsAndReadsBackAfterReopening) {
    {
        auto db = Open();
        LocalCloudDatabase nodes(*db, queue);
        // The queue never runs inside this block, so both writes must be stored by the calls
        // themselves. The second replaces the first, which is why version 1 is read back.
        nodes.SetRawJsonValueAsync("userlist/abc", R"({"version":0})");
        nodes.SetRawJsonValueAsync("userlist/abc", R"({"version":1})");
    }
    auto db = Open();
    LocalCloudDatabase nodes(*db, queue);
    const ReadResult stored = Read(nodes, "userlist/abc");
    EXPECT_EQ(stored.status, CloudTaskStatus::Completed);
    EXPECT_TRUE(stored.exists);
    EXPECT_EQ(stored.rawJson, R"({"version":1})");
    const ReadResult missing = Read(nodes, "userlist/other");
    // A node that does not exist is still a completed read; only exists tells it apart from a
    // stored one.
    EXPECT_EQ(missing.status, CloudTaskStatus::Completed);
    EXPECT_FALSE(missing.exists);
}

TEST_F(LocalCloudDatabaseTest, BadPathsCannotStart) {
    auto db = Database::OpenInMemory();
    LocalCloudDatabase nodes(*db, queue);
    // Covers the empty path, empty segments at the end, start and middle, and characters that a
    // path may not hold. The refusal is thrown by the call itself, so no callback is needed and an
    // empty one is passed.
    for (const char* path : {"", "userlist/", "/userlist", "userlist//x", "user.list/x", "a/b#", "a/$b", "a[0]",
                             "a/\x01"}) {
        EXPECT_THROW(nodes.GetValueAsync(path, {}), CloudError) << path;
        EXPECT_THROW(nodes.SetRawJsonValueAsync(path, "{}"), CloudError) << path;
    }
    EXPECT_TRUE(LocalCloudDatabase::IsValidPath("userlist_corrupt/Ab3/1766400000"));
}

TEST_F(LocalCloudDatabaseTest, InjectedFailuresFaultReadsAndRefuseWrites) {
    auto db = Database::OpenInMemory();
    LocalCloudDatabase nodes(*db, queue);
    nodes.SetRawJsonValueAsync("n/1", "{}");
    nodes.FailNextReads(1, "offline");
    const ReadResult failed = Read(nodes, "n/1");
    EXPECT_EQ(failed.status, CloudTaskStatus::Faulted);
    EXPECT_EQ(failed.error, "offline");
    // The injected failure covered one read only, so the same node is found again.
    EXPECT_TRUE(Read(nodes, "n/1").exists);

    nodes.FailNextWrites(1);
    // A refused write throws at the call, whereas a failed read reports through its result. The
    // stored value stays {}.
    EXPECT_THROW(nodes.SetRawJsonValueAsync("n/1", R"({"lost":true})"), CloudError);
    EXPECT_EQ(Read(nodes, "n/1").rawJson, "{}");
}

TEST_F(LocalCloudDatabaseTest, KeepSyncedIsRememberedPerNodeAndPersistenceOnlyBeforeUse) {
    auto db = Database::OpenInMemory();
    LocalCloudDatabase nodes(*db, queue);
    nodes.SetPersistenceEnabled(true);
    nodes.KeepSynced("userlist/a", true);
    EXPECT_TRUE(nodes.IsKeptSynced("userlist/a"));
    EXPECT_FALSE(nodes.IsKeptSynced("userlist/b"));
    nodes.KeepSynced("userlist/a", false);
    EXPECT_FALSE(nodes.IsKeptSynced("userlist/a"));
    {
        testing::QuietLog quiet;
        nodes.SetPersistenceEnabled(false);
    }
    EXPECT_TRUE(nodes.IsPersistenceEnabled());
}

}  // namespace
}  // namespace lexiloop
