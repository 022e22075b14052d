/*
 * Runs the launcher with command-line arguments and checks its exit code, what it prints and what
 * it leaves in the profile directory. Each test has a temporary directory of its own, so a file
 * found there comes from that test.
 */
#include "app/Launcher.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <vector>

#include "platform/Log.h"
#include "platform/storage/Database.h"
#include "support/LaunchOutcome.h"
#include "support/TempDir.h"

namespace lexiloop {
namespace {

using testing::Launch;

TEST(Launcher, UsageErrorsExitTwoBeforeTouchingTheProfile) {
    testing::TempDir dir;
    const auto r = Launch({"--data-dir", (dir / "p").string(), "--window", "huge"});
    EXPECT_EQ(r.code, 2);
    EXPECT_FALSE(std::filesystem::exists(dir / "p"));
}

TEST(Launcher, AnUnusableProfileExitsThreeWithOneLineNamingIt) {
    testing::TempDir dir;
    const auto db = dir / "lexiloop.db";
    {
        std::string error;
        auto newer = Database::Open(db, error);
        ASSERT_TRUE(newer) << error;
        // Marks the schema as version 999, far above what the launcher knows. The block then
        // closes the database, so the bytes read next are the finished file.
        ASSERT_TRUE(newer->Execute("PRAGMA user_version=999"));
    }
    std::ifstream before(db, std::ios::binary);
    const std::string bytes(std::istreambuf_iterator<char>(before), {});
    const auto r = Launch({"--data-dir", dir.path().string(), "--headless"});
    EXPECT_EQ(r.code, 3);
    EXPECT_EQ(r.err.rfind("lexiloop: " + db.string() + ": database was written by a newer version", 0), 0u) << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1);
    std::ifstream in(db, std::ios::binary);
    // Byte for byte the same: the refused profile was neither migrated nor otherwise written to.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), bytes);
    EXPECT_FALSE(std::filesystem::exists(dir / "lexiloop.log"));
}

TEST(Launcher, TheBotPlaysOnTheProfileAndItsLogHoldsTheProfileOpening) {
    testing::TempDir dir;
    const auto r = Launch({"--data-dir", dir.path().string(), "--assets", LEXILOOP_SOURCE_ASSETS, "--bot", "2"});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.out.find("{\"levels\":2,"), std::string::npos) << r.out;
    // The log file of the profile also holds what was logged while the profile was opened.
    std::ifstream in(dir / "lexiloop.log");
    // Schema steps run while the database is being opened, so finding one here shows that early
    // lines reach the file too.
    const std::string log(std::istreambuf_iterator<char>(in), {});
    EXPECT_NE(log.find("[Database] Schema step 1 "), std::string::npos) << log;
}

}  // namespace
}  // namespace lexiloop
