/*
 * Runs SQL on one SQLite handle and returns each result as rows of strings. Exec takes a compiled
 * statement from the cache, binds the parameters, steps it to the end and resets it for the next
 * use; Begin and Commit go through it too. A busy or locked database surfaces as RetryableSqlError
 * and other statement failures as std::runtime_error, so a caller can tell what is worth running
 * again.
 */
#include "SqliteConnection.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <unordered_map>

namespace lexiloop::cloud {

namespace {

class SqliteConnection : public SqlConnection {
public:
    explicit SqliteConnection(const std::string& path) {
        // The database holds password hashes and every player's game: private from the first byte.
        const mode_t old = umask(077);
        // NOMUTEX turns off SQLite's own locking of the handle, so only one thread may use a
        // connection at a time.
        const int rc = sqlite3_open_v2(path.c_str(), &db_,
                                       SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
        umask(old);
        // A failed open usually still yields a handle, which holds the reason and must be closed;
        // it is null only when memory ran out.
        if (rc != SQLITE_OK) {
            std::string reason = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
            sqlite3_close(db_);
            db_ = nullptr;
            throw std::runtime_error("cannot open " + path + ": " + reason);
        }
        sqlite3_busy_timeout(db_, 5000);
        Exec("PRAGMA journal_mode=WAL", {});
        Exec("PRAGMA synchronous=NORMAL", {});
    }
    ~SqliteConnection() override {
        // Statements go first: sqlite3_close refuses to close a handle that still has some.
        for (auto& [sql, st] : statements_) sqlite3_finalize(st);
        sqlite3_close(db_);
    }

    std::vector<Row> Exec(const std::string& sql, const std::vector<Param>& params) override {
        sqlite3_stmt* st = Prepare(sql);
        sqlite3_reset(st);
        sqlite3_clear_bindings(st);
        for (std::size_t i = 0; i < params.size(); ++i) {
            const int index = static_cast<int>(i + 1);
            if (const auto* text = std::get_if<std::string>(&params[i])) {
                sqlite3_bind_text(st, index, text->data(), static_cast<int>(text->size()), SQLITE_TRANSIENT);
            } else {
                sqlite3_bind_int64(st, index, std::get<std::int64_t>(params[i]));
            }
        }
        std::vector<Row> rows;
        for (;;) {
            const int rc = sqlite3_step(st);
            if (rc == SQLITE_ROW) {
                Row row;
                const int n = sqlite3_column_count(st);
                for (int c = 0; c < n; ++c) {
                    // SQL NULL comes back as an empty string, and integers as decimal text.
                    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, c));
                    row.emplace_back(text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(st, c)))
                                          : std::string());
                }
                rows.push_back(std::move(row));
                continue;
            }
            if (rc == SQLITE_DONE) break;
            const std::string reason = sqlite3_errmsg(db_);
            sqlite3_reset(st);
            if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED) throw RetryableSqlError(reason);
            throw std::runtime_error("SQLite: " + reason);
        }
        sqlite3_reset(st);
        return rows;
    }

    // Takes the write lock at once. A plain BEGIN would take it at the first write, where a
    // transaction that has already read can fail with SQLITE_BUSY halfway through.
    void Begin() override { Exec("BEGIN IMMEDIATE", {}); }
    void Commit() override { Exec("COMMIT", {}); }
    // SQLite ends the transaction itself on some errors, and autocommit is then on again. The
    // result is ignored, so this does not throw while another error is being handled.
    void Rollback() override {
        if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    bool IsPostgres() const override { return false; }

private:
    // Keyed by the exact SQL text and kept until the connection closes, so values belong in
    // parameters: splicing them into the text would add an entry for each value.
    sqlite3_stmt* Prepare(const std::string& sql) {
        if (auto it = statements_.find(sql); it != statements_.end()) return it->second;
        sqlite3_stmt* st = nullptr;
        const int rc = sqlite3_prepare_v2(db_, sql.c_str(), static_cast<int>(sql.size()), &st, nullptr);
        if (rc != SQLITE_OK) {
            const std::string reason = sqlite3_errmsg(db_);
            if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED) throw RetryableSqlError(reason);
            throw std::runtime_error("SQLite: " + reason);
        }
        statements_.emplace(sql, st);
        return st;
    }

    sqlite3* db_ = nullptr;
    std::unordered_map<std::string, sqlite3_stmt*> statements_;
};

}  // namespace

std::unique_ptr<SqlConnection> OpenSqlite(const std::string& path) { return std::make_unique<SqliteConnection>(path); }

}  // namespace lexiloop::cloud
