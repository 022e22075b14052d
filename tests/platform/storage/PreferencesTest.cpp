/*
 * Holds the preference stores to one contract and then checks what only the SQLite one has to do.
 * The contract suite is run once per Kind, and Make builds the matching store behind IPreferences.
 * The remaining tests reopen a profile file to see which values persist, and drop the table under
 * a live store to see how failed writes behave.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/storage/Database.h"
#include "platform/storage/MemoryPreferences.h"
#include "platform/storage/SqlitePreferences.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace lexiloop {
namespace {

// Both stores must behave alike: tests run on the memory one, the game on SQLite.
struct Store {
    // Null for the memory store. It is declared before prefs so that it is destroyed after it,
    // since the SQLite store works on this database.
    std::unique_ptr<Database> db;
    std::unique_ptr<IPreferences> prefs;
};

enum class Kind { Memory, Sqlite };

Store Make(Kind kind) {
    if (kind == Kind::Memory) return Store{nullptr, std::make_unique<MemoryPreferences>()};
    Store s{Database::OpenInMemory(), nullptr};
    // The store is built on the Database object itself. Moving or returning s moves only the
    // owning pointer, so that object keeps its address.
    s.prefs = std::make_unique<SqlitePreferences>(*s.db);
    return s;
}

class PreferencesContract : public ::testing::TestWithParam<Kind> {};

TEST_P(PreferencesContract, GetSetHasDeleteAndTypes) {
    Store s = Make(GetParam());
    IPreferences& p = *s.prefs;
    EXPECT_FALSE(p.HasKey("Sound"));
    EXPECT_EQ(p.GetInt("Sound", 1), 1);
    EXPECT_EQ(p.GetString("UserId", "none"), "none");

    // 0 differs from the default 1 used in the reads, so a stored zero cannot be mistaken for a
    // missing key.
    ASSERT_TRUE(p.SetInt("Sound", 0));
    ASSERT_TRUE(p.SetString("UserId", "u-42 'quoted'"));
    EXPECT_TRUE(p.HasKey("Sound"));
    EXPECT_EQ(p.GetInt("Sound", 1), 0);
    EXPECT_EQ(p.GetString("UserId"), "u-42 'quoted'");

    // A key holds one type: reading it as the other gives the default.
    EXPECT_EQ(p.GetString("Sound", "d"), "d");
    EXPECT_EQ(p.GetInt("UserId", -7), -7);
    // Writing with the other type replaces the value: the old integer 0 is gone, and GetInt falls
    // back to its default 5.
    ASSERT_TRUE(p.SetString("Sound", "loud"));
    EXPECT_EQ(p.GetInt("Sound", 5), 5);
    EXPECT_EQ(p.GetString("Sound"), "loud");

    ASSERT_TRUE(p.DeleteKey("Sound"));
    EXPECT_FALSE(p.HasKey("Sound"));
    // Deleting an absent key counts as success; false is left for a delete that failed.
    EXPECT_TRUE(p.DeleteKey("never-set"));
    // The smallest int is written as a subtraction because 2147483648 does not fit in an int
    // literal.
    ASSERT_TRUE(p.SetInt("Big", -2147483647 - 1));
    EXPECT_EQ(p.GetInt("Big"), -2147483647 - 1);
}

INSTANTIATE_TEST_SUITE_P(Stores, PreferencesContract, ::testing::Values(Kind::Memory, Kind::Sqlite),
                         [](const auto& info) { return info.param == Kind::Memory ? "Memory" : "Sqlite"; });

TEST(SqlitePreferences, ValuesSurviveReopeningTheProfile) {
    testing::TempDir dir;
    std::string error;
    {
        // The block destroys the store and then the database, so the second open reads what
        // reached the file and not what was held in memory.
        auto db = Database::Open(dir / "profile.db", error);
        ASSERT_TRUE(db) << error;
        SqlitePreferences prefs(*db);
        ASSERT_TRUE(prefs.SetInt("Music", 0));
        ASSERT_TRUE(prefs.SetString("UserId", "abc"));
        ASSERT_TRUE(prefs.SetInt("Gone", 1));
        ASSERT_TRUE(prefs.DeleteKey("Gone"));
    }
    auto db = Database::Open(dir / "profile.db", error);
    ASSERT_TRUE(db) << error;
    SqlitePreferences prefs(*db);
    EXPECT_EQ(prefs.GetInt("Music", 1), 0);
    EXPECT_EQ(prefs.GetString("UserId"), "abc");
    EXPECT_FALSE(prefs.HasKey("Gone"));
}

TEST(SqlitePreferences, AFailedWriteReportsFalse) {
    testing::LogCapture log;
    auto db = Database::OpenInMemory();
    SqlitePreferences prefs(*db);
    // Without its table every later write fails while the connection itself stays open.
    ASSERT_TRUE(db->Execute("DROP TABLE preferences"));
    EXPECT_FALSE(prefs.SetInt("Sound", 1));
    EXPECT_FALSE(prefs.SetString("UserId", "x"));
    // The default comes back, not the 1 whose write failed a moment ago.
    EXPECT_EQ(prefs.GetInt("Sound", 3), 3);
    EXPECT_TRUE(log.Has(LogKind::Error, "[SqlitePreferences] Cannot store Sound"));
}

TEST(SqlitePreferences, AFailedWriteLeavesTheStoredValueInForce) {
    testing::LogCapture log;
    auto db = Database::OpenInMemory();
    SqlitePreferences prefs(*db);
    ASSERT_TRUE(prefs.SetInt("Sound", 0));
    ASSERT_TRUE(prefs.SetString("UserId", "abc"));
    ASSERT_TRUE(db->Execute("DROP TABLE preferences"));
    EXPECT_FALSE(prefs.SetInt("Sound", 1));
    EXPECT_FALSE(prefs.SetString("UserId", "xyz"));
    // A failed delete leaves the key in force as well, which is why "abc" is still read below.
    EXPECT_FALSE(prefs.DeleteKey("UserId"));
    // What the game reads is what a restart would read, not the write that never landed.
    EXPECT_EQ(prefs.GetInt("Sound", 1), 0);
    EXPECT_EQ(prefs.GetString("UserId"), "abc");
}

}  // namespace
}  // namespace lexiloop
