#include "platform/storage/DatabaseRecovery.h"

#include <sqlite3.h>

#include <array>
#include <cstring>
#include <ctime>
#include <fstream>
#include <system_error>
#include <vector>

#include "platform/Log.h"

namespace lexiloop {

namespace fs = std::filesystem;

namespace {

constexpr char MAGIC[] = "SQLite format 3";  // with its terminating zero: the file's first 16 bytes

// Appends to the whole file name, extension included, because SQLite finds a database's companions
// by such names.
fs::path WithSuffix(const fs::path& path, const std::string& suffix) { return fs::path(path.string() + suffix); }

void RemoveWithCompanions(const fs::path& path) {
    std::error_code ec;
    // A "-wal" left from an interrupted run could be taken as belonging to the new file of the
    // same name. Missing files are no error here.
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) fs::remove(WithSuffix(path, suffix), ec);
}

std::string UtcStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &utc);
    return text;
}

// A header whose first bytes were overwritten hides every page behind "file is not a
// database"; the pages themselves are usually intact, so a plausible header opens them again.
void MendHeader(const fs::path& copy) {
    std::fstream file(copy, std::ios::in | std::ios::out | std::ios::binary);
    std::array<unsigned char, 100> h{};
    // A file shorter than the 100-byte header is left as it is.
    if (!file.read(reinterpret_cast<char*>(h.data()), h.size())) return;
    if (std::memcmp(h.data(), MAGIC, sizeof MAGIC) == 0) return;
    const unsigned stored = (h[16] << 8) | h[17];
    // The size is stored high byte first, and 1 stands for 65536, which does not fit in two bytes:
    // 16 and 0 give 4096, 0 and 1 give 65536.
    const unsigned pageSize = stored == 1 ? 65536 : stored;
    // A power of two shares no bit with the number below it: 4096 & 4095 is 0, while 5000 & 4999
    // is not.
    const bool sizeOk = pageSize >= 512 && pageSize <= 65536 && (pageSize & (pageSize - 1)) == 0;
    std::array<unsigned char, 100> mended{};
    std::memcpy(mended.data(), MAGIC, sizeof MAGIC);
    const unsigned size = sizeOk ? pageSize : 4096;  // the game's page size
    mended[16] = static_cast<unsigned char>((size >> 8) & 0xFF);
    mended[17] = static_cast<unsigned char>(size == 65536 ? 1 : size & 0xFF);
    mended[18] = mended[19] = 1;  // rollback journal; the WAL, if any, is not trusted after this
    // The file format fixes these three payload fractions, and SQLite rejects a header with other
    // values.
    mended[21] = 64, mended[22] = 32, mended[23] = 32;
    mended[27] = 1;   // change counter; the page count (28..31) stays 0, so the file size counts
    mended[43] = 1;   // schema cookie
    mended[47] = 4;   // schema format
    mended[59] = 1;   // UTF-8
    // Reading moved the file position to 100, so without this the new header would land on top of
    // the first page's content.
    file.seekp(0);
    file.write(reinterpret_cast<const char*>(mended.data()), mended.size());
    std::error_code ec;
    fs::remove(WithSuffix(copy, "-wal"), ec);
}

std::vector<std::string> Tables(sqlite3* db) {
    std::vector<std::string> names;
    sqlite3_stmt* st = nullptr;
    // Rebuild asks the fresh database, so a damaged schema cannot hide a table or add one.
    // SQLite's own sqlite_ tables are left out.
    if (sqlite3_prepare_v2(db, "SELECT name FROM sqlite_schema WHERE type = 'table' AND name NOT LIKE 'sqlite_%'", -1,
                           &st, nullptr) == SQLITE_OK) {
        while (sqlite3_step(st) == SQLITE_ROW) names.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    }
    sqlite3_finalize(st);
    return names;
}

// The table's columns and, in key order, its primary-key columns (empty for a rowid key).
void Columns(sqlite3* db, const std::string& table, std::vector<std::string>& columns, std::vector<std::string>& key) {
    sqlite3_stmt* st = nullptr;
    // pk is 0 for an ordinary column and 1, 2 and so on for key columns, so the sort puts the key
    // in its declared order.
    const std::string sql = "SELECT name, pk FROM pragma_table_info('" + table + "') ORDER BY pk";
    std::vector<std::pair<int, std::string>> keyed;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) == SQLITE_OK) {
        while (sqlite3_step(st) == SQLITE_ROW) {
            std::string name = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
            if (const int pk = sqlite3_column_int(st, 1); pk > 0) keyed.emplace_back(pk, name);
            columns.push_back(std::move(name));
        }
    }
    sqlite3_finalize(st);
    for (auto& [pk, name] : keyed) key.push_back(name);
}

// Lets a column named like an SQL keyword, such as key in preferences, be used as a name.
std::string Quoted(const std::string& name) { return "\"" + name + "\""; }

// Copies the rows of `table` that can be read, front to back until the first damaged page,
// then back to front, so rows on both sides of it come through.
int CopyTable(sqlite3* from, sqlite3* to, const std::string& table) {
    std::vector<std::string> columns, key;
    Columns(to, table, columns, key);
    if (columns.empty()) return 0;
    std::string list, marks, order;
    for (const auto& c : columns) list += (list.empty() ? "" : ", ") + Quoted(c), marks += marks.empty() ? "?" : ", ?";
    // Going backwards along the key lets SQLite start from the far end of an index. Any other
    // order would need a sort, which reads all the rows first and stops at the same damaged page.
    for (const auto& c : key) order += (order.empty() ? "" : ", ") + Quoted(c) + " DESC";
    if (order.empty()) order = "rowid DESC";
    sqlite3_stmt* insert = nullptr;
    // With a primary key, a row met in both passes goes in once. If row 5 of ten is unreadable,
    // the first pass copies 1 to 4, the second 10 down to 6, and the count is 9.
    const std::string insertSql = "INSERT OR IGNORE INTO " + Quoted(table) + " (" + list + ") VALUES (" + marks + ")";
    if (sqlite3_prepare_v2(to, insertSql.c_str(), -1, &insert, nullptr) != SQLITE_OK) return 0;
    int copied = 0;
    for (const std::string& direction : {std::string(), " ORDER BY " + order}) {
        sqlite3_stmt* read = nullptr;
        const std::string readSql = "SELECT " + list + " FROM " + Quoted(table) + direction;
        // A table that the damaged file no longer lists fails here and adds no rows.
        if (sqlite3_prepare_v2(from, readSql.c_str(), -1, &read, nullptr) != SQLITE_OK) continue;
        int rc;
        while ((rc = sqlite3_step(read)) == SQLITE_ROW) {
            for (int i = 0; i < static_cast<int>(columns.size()); ++i) sqlite3_bind_value(insert, i + 1, sqlite3_column_value(read, i));
            // An ignored duplicate also ends with SQLITE_DONE, so the change count decides whether
            // a row was added.
            if (sqlite3_step(insert) == SQLITE_DONE && sqlite3_changes(to) > 0) ++copied;
            sqlite3_reset(insert);
        }
        if (rc != SQLITE_DONE)
            Log::Warning("[DatabaseRecovery] " + table + ": reading stopped at a damaged page (" +
                         sqlite3_errmsg(from) + ")");
        sqlite3_finalize(read);
        if (rc == SQLITE_DONE) break;  // read whole: nothing waits behind a damaged page
    }
    sqlite3_finalize(insert);
    return copied;
}

// Without its session row the game would sign in a new user beside the recovered saved game.
void ReattachSession(Database& db) {
    if (db.Query("SELECT 1 FROM cloud_session").Step()) return;
    // The saved game's node, or where its tail was lost, the small node of its inventory.
    Statement nodes = db.Query(
        "SELECT DISTINCT CASE WHEN path LIKE 'userlist/%' THEN substr(path, 10) ELSE substr(path, 20) END FROM cloud_nodes "
        "WHERE path LIKE 'userlist/%' OR path LIKE 'userlist_inventory/%'");
    std::vector<std::string> users;
    while (nodes.Step()) users.push_back(nodes.GetText(0));
    if (users.size() != 1) return;
    db.Run("INSERT OR IGNORE INTO cloud_users (user_id, display_name, anonymous) VALUES (?, '', 1)", users[0]);
    db.Run("INSERT INTO cloud_session (slot, user_id) VALUES (0, ?)", users[0]);
    db.Run("INSERT OR IGNORE INTO preferences (key, text_value) VALUES ('UserId', ?)", users[0]);
}

}  // namespace

std::unique_ptr<Database> DatabaseRecovery::Rebuild(const fs::path& path, const std::string& problem,
                                                    DatabaseRecovery& report, std::string& error) {
    report = DatabaseRecovery{};
    report.problem = problem;
    const fs::path scratch = WithSuffix(path, ".salvage");
    const fs::path fresh = WithSuffix(path, ".rebuilt");
    RemoveWithCompanions(scratch);
    RemoveWithCompanions(fresh);
    std::error_code ec;
    fs::copy_file(path, scratch, ec);
    if (!ec && fs::exists(WithSuffix(path, "-wal"))) fs::copy_file(WithSuffix(path, "-wal"), WithSuffix(scratch, "-wal"), ec);
    if (ec) {
        error = problem + "; no scratch copy could be made to recover from (" + ec.message() + ")";
        RemoveWithCompanions(scratch);
        return nullptr;
    }
    MendHeader(scratch);
    {
        std::string freshError;
        auto rebuilt = Database::Open(fresh, freshError);
        if (!rebuilt) {
            error = problem + "; a fresh database could not be made (" + freshError + ")";
            RemoveWithCompanions(scratch);
            RemoveWithCompanions(fresh);
            return nullptr;
        }
        sqlite3* from = nullptr;
        // A table whose root page was cut off would otherwise make the whole schema unreadable.
        if (sqlite3_open_v2(scratch.c_str(), &from, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK &&
            sqlite3_exec(from, "PRAGMA writable_schema=ON", nullptr, nullptr, nullptr) == SQLITE_OK) {
            Database::Transaction tx(*rebuilt);
            for (const std::string& table : Tables(rebuilt->Handle())) report.rowsRecovered += CopyTable(from, rebuilt->Handle(), table);
            ReattachSession(*rebuilt);
            tx.Commit();
        }
        sqlite3_close_v2(from);
        report.savedGameRecovered = rebuilt->Query("SELECT 1 FROM cloud_nodes WHERE path LIKE 'userlist/%'").Step();
    }
    RemoveWithCompanions(scratch);

    fs::path kept = WithSuffix(path, ".damaged-" + UtcStamp());
    for (int n = 2; fs::exists(kept); ++n) kept = WithSuffix(path, ".damaged-" + UtcStamp() + "-" + std::to_string(n));
    fs::rename(path, kept, ec);
    if (ec) {
        error = problem + "; it could not be moved aside (" + ec.message() + ")";
        RemoveWithCompanions(fresh);
        return nullptr;
    }
    if (fs::exists(WithSuffix(path, "-wal"))) fs::rename(WithSuffix(path, "-wal"), WithSuffix(kept, "-wal"), ec);
    fs::remove(WithSuffix(path, "-shm"), ec);
    // Made under the umask; the saved game's file is the player's alone and must stay writable.
    for (const char* suffix : {"", "-wal", "-shm"}) {
        std::error_code ignored;
        if (fs::exists(WithSuffix(fresh, suffix), ignored))
            fs::permissions(WithSuffix(fresh, suffix), fs::perms::owner_read | fs::perms::owner_write,
                            fs::perm_options::replace, ignored);
    }
    fs::rename(fresh, path, ec);
    if (!ec && fs::exists(WithSuffix(fresh, "-wal"))) fs::rename(WithSuffix(fresh, "-wal"), WithSuffix(path, "-wal"), ec);
    if (ec) {
        error = problem + "; the rebuilt database could not take its place (" + ec.message() + "); the damaged one is at " +
                kept.string();
        return nullptr;
    }
    report.keptFile = kept;
    Log::Warning("[DatabaseRecovery] " + path.string() + " was damaged (" + problem + "); kept it as " + kept.string() +
                 " and rebuilt it from " + std::to_string(report.rowsRecovered) + " readable rows" +
                 (report.savedGameRecovered ? ", the saved game among them" : ", without a saved game"));
    return Database::Open(path, error);
}

}  // namespace lexiloop
