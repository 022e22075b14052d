#include "platform/storage/Database.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/Log.h"
#include "platform/storage/Migrations.h"
#include "support/QuietLog.h"
#include "support/TempDir.h"

namespace lexiloop {
namespace {

// Binary mode, so that the comparison before and after an open is byte for byte.
std::string ReadAll(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class DatabaseTest : public ::testing::Test {
protected:
    testing::QuietLog quiet;
    testing::TempDir dir;
};

TEST_F(DatabaseTest, CreatesTheCurrentSchemaInWalMode) {
    std::string error;
    auto db = Database::Open(dir / "profile.db", error);
    ASSERT_TRUE(db) << error;
    // A new file has run through the whole migration list, so its version is that of the last
    // entry.
    EXPECT_EQ(db->SchemaVersion(), Migrations().back().version);
    Statement mode = db->Query("PRAGMA journal_mode");
    ASSERT_TRUE(mode.Step());
    EXPECT_EQ(mode.GetText(0), "wal");
}

// Saved games rely on the full sync: a relaxed write, nested or not, must not leave it off.
TEST_F(DatabaseTest, RelaxedSyncLastsOnlyWhileItsGuardLives) {
    std::string error;
    auto db = Database::Open(dir / "profile.db", error);
    ASSERT_TRUE(db) << error;
    // Asks SQLite afresh at each call. A query without a row gives -1, which matches no real
    // level, so it cannot pass for OFF, which is 0.
    const auto level = [&] {
        Statement st = db->Query("PRAGMA synchronous");
        return st.Step() ? st.GetInt(0) : -1;
    };
    // SQLite's own numbers for the synchronous levels.
    constexpr int NORMAL = 1, FULL = 2;
    { Database::RelaxedSync once(*db); }
    EXPECT_EQ(level(), NORMAL) << "the profile's own level comes back";
    ASSERT_TRUE(db->Execute("PRAGMA synchronous=FULL"));  // as a connection that waits for the disk
    {
        Database::RelaxedSync outer(*db);
        EXPECT_EQ(level(), NORMAL);
        {
            // The connection is already at NORMAL here, so the end of this inner guard has to
            // bring back NORMAL; returning to FULL would cut the outer guard short.
            Database::RelaxedSync inner(*db);
            EXPECT_TRUE(db->Run("INSERT INTO analytics_events (time_utc, sink, user_id, name, parameters) "
                                "VALUES ('t', 's', 'u', 'n', '{}')"));
        }
        EXPECT_EQ(level(), NORMAL);
    }
    EXPECT_EQ(level(), FULL);
    // OFF lies below NORMAL, so a guard that set NORMAL without looking at the current level would
    // raise it.
    ASSERT_TRUE(db->Execute("PRAGMA synchronous=OFF"));
    { Database::RelaxedSync lower(*db); }
    EXPECT_EQ(level(), 0) << "a guard never makes a connection stricter";
    Statement count = db->Query("SELECT COUNT(*) FROM analytics_events");
    ASSERT_TRUE(count.Step());
    EXPECT_EQ(count.GetInt(0), 1);
}

TEST_F(DatabaseTest, MigrationVersionsCountUpWithoutGaps) {
    int expected = 1;
    for (const Migration& m : Migrations()) EXPECT_EQ(m.version, expected++) << m.name;
}

TEST_F(DatabaseTest, BoundParametersAreDataNotSql) {
    auto db = Database::OpenInMemory();
    ASSERT_TRUE(db);
    ASSERT_TRUE(db->Execute("CREATE TABLE t(name TEXT, n INTEGER, b BLOB)"));
    const std::string hostile = "x'); DROP TABLE t; --";
    // 1 << 40 does not fit in 32 bits, so a bind or read that narrowed it would show. The BLOB
    // column converts nothing, so 2.5 stays a double.
    ASSERT_TRUE(db->Run("INSERT INTO t VALUES(?1, ?2, ?3)", hostile, std::int64_t{1} << 40, 2.5));
    Statement st = db->Query("SELECT name, n, b FROM t WHERE name = ?1", hostile);
    ASSERT_TRUE(st.Step());
    EXPECT_EQ(st.GetText(0), hostile);
    EXPECT_EQ(st.GetInt64(1), std::int64_t{1} << 40);
    EXPECT_DOUBLE_EQ(st.GetDouble(2), 2.5);
    EXPECT_FALSE(st.Step());
    // Step returns false both at the end of the rows and on an error; Failed tells the two apart.
    EXPECT_FALSE(st.Failed());
}

TEST_F(DatabaseTest, TransactionRollsBackUnlessCommitted) {
    auto db = Database::OpenInMemory();
    ASSERT_TRUE(db->Execute("CREATE TABLE t(n INTEGER)"));
    {
        // This guard goes out of scope without Commit, which undoes the insert of 1.
        Database::Transaction tx(*db);
        ASSERT_TRUE(db->Run("INSERT INTO t VALUES(1)"));
    }
    {
        Database::Transaction tx(*db);
        ASSERT_TRUE(db->Run("INSERT INTO t VALUES(2)"));
        ASSERT_TRUE(tx.Commit());
    }
    // Joins all rows into one text, so a surviving 1 would show up beside the 2.
    Statement st = db->Query("SELECT group_concat(n) FROM t");
    ASSERT_TRUE(st.Step());
    EXPECT_EQ(st.GetText(0), "2");
}

TEST_F(DatabaseTest, BadSqlIsReportedNotThrown) {
    auto db = Database::OpenInMemory();
    EXPECT_FALSE(db->Prepare("SELEKT nothing").IsValid());
    EXPECT_FALSE(db->Run("INSERT INTO missing VALUES(?1)", 1));
    EXPECT_FALSE(db->Execute("CREATE TABLE"));
}

TEST_F(DatabaseTest, RefusesDamagedAndNewerFilesWithoutChangingThem) {
    const auto junk = dir / "junk.db";
    // The temporary stream is closed at the end of this statement, so the bytes are on disk before
    // Open reads them. They lack the header an SQLite file starts with.
    std::ofstream(junk, std::ios::binary) << std::string(8192, 'x');
    std::string error;
    EXPECT_FALSE(Database::Open(junk, error));
    EXPECT_NE(error.find("damaged"), std::string::npos) << error;
    EXPECT_EQ(ReadAll(junk), std::string(8192, 'x'));

    const auto newer = dir / "newer.db";
    {
        // The block closes this connection before the reference bytes are read. On closing the
        // last connection SQLite moves the write-ahead log into the main file, so later bytes
        // cannot differ for that reason.
        auto db = Database::Open(newer, error);
        ASSERT_TRUE(db);
        ASSERT_TRUE(db->Execute("PRAGMA user_version=9999"));
    }
    const std::string before = ReadAll(newer);
    error.clear();
    EXPECT_FALSE(Database::Open(newer, error));
    EXPECT_NE(error.find("newer version"), std::string::npos) << error;
    EXPECT_EQ(ReadAll(newer), before);
}

}  // namespace
}  // namespace lexiloop
