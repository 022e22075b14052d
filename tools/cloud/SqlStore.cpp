#include "SqlStore.h"

#include <algorithm>
#include <cctype>

namespace lexiloop::cloud {

namespace {

using Params = std::vector<SqlConnection::Param>;

// Each entry brings the schema one version up; never edit one that has shipped, add another.
const char* const kMigrations[] = {
    "CREATE TABLE users (uid TEXT PRIMARY KEY, display_name TEXT NOT NULL, anonymous INTEGER NOT NULL,"
    " created_at BIGINT NOT NULL);"
    "CREATE TABLE accounts (account_id TEXT PRIMARY KEY, name TEXT NOT NULL, name_key TEXT NOT NULL UNIQUE,"
    " password_hash TEXT NOT NULL, created_at BIGINT NOT NULL);"
    "CREATE TABLE auth_codes (code_hash TEXT PRIMARY KEY, account_id TEXT NOT NULL, expires_at BIGINT NOT NULL);"
    "CREATE TABLE links (account_id TEXT PRIMARY KEY, uid TEXT NOT NULL UNIQUE);"
    "CREATE TABLE sessions (sid TEXT PRIMARY KEY, kind INTEGER NOT NULL, subject TEXT NOT NULL,"
    " refresh_hash TEXT NOT NULL UNIQUE, expires_at BIGINT NOT NULL);"
    "CREATE TABLE used_refresh_tokens (token_hash TEXT PRIMARY KEY, sid TEXT NOT NULL);"
    "CREATE TABLE nodes (uid TEXT PRIMARY KEY, json TEXT NOT NULL, version BIGINT NOT NULL,"
    " updated_at BIGINT NOT NULL);"
    "CREATE TABLE sign_in_attempts (attempt_key TEXT PRIMARY KEY, window_start BIGINT NOT NULL,"
    " attempts INTEGER NOT NULL);",
    // When a refresh token was replaced (a retry within the grace gets the same answer), and the
    // session that issued a one-time code (the code dies with it).
    "ALTER TABLE used_refresh_tokens ADD COLUMN used_at BIGINT NOT NULL DEFAULT 0;"
    "ALTER TABLE auth_codes ADD COLUMN sid TEXT NOT NULL DEFAULT '';"
    "CREATE INDEX auth_codes_by_sid ON auth_codes (sid);",
};
// Follows the length of the list: with one entry the version is 1, and appending a second makes it
// 2.
constexpr int kSchemaVersion = static_cast<int>(std::size(kMigrations));
// Counts the first run too, so work that keeps conflicting is run 20 times before the error
// reaches the caller.
constexpr int kMaxAttempts = 20;

// The form in which names are compared: "Ada" and "ADA" both give "ada" and so collide on the
// unique name_key column. The unsigned char parameter matters, since tolower is undefined for
// negative values.
std::string NameKey(std::string name) {
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    return name;
}

// Rows hold text and NULL arrives as "", so an empty field counts as 0. Text that does not start
// with a number makes stoll throw.
std::int64_t ToInt(const std::string& text) { return text.empty() ? 0 : std::stoll(text); }

std::optional<UserRecord> ReadUser(SqlConnection& c, const std::string& uid) {
    auto rows = c.Exec("SELECT uid, display_name, anonymous FROM users WHERE uid = ?", {uid});
    if (rows.empty()) return std::nullopt;
    return UserRecord{rows[0][0], rows[0][1], ToInt(rows[0][2]) != 0};
}

// `column` is pasted into the SQL, so callers must pass a fixed column name and never outside
// input; only `value` is bound.
std::optional<AccountRecord> ReadAccount(SqlConnection& c, const std::string& column, const std::string& value) {
    auto rows = c.Exec("SELECT account_id, name, password_hash FROM accounts WHERE " + column + " = ?", {value});
    if (rows.empty()) return std::nullopt;
    return AccountRecord{rows[0][0], rows[0][1], rows[0][2]};
}

}  // namespace

// Holds one connection out of a pool for as long as the object lives. While leased, the connection
// is absent from the idle list, which is what keeps it to one thread; the destructor puts it back
// even when the work throws.
class SqlStore::Lease {
public:
    explicit Lease(Pool& pool) : pool_(pool) {
        std::unique_lock lock(pool_.mutex);
        // Blocks without a time limit until a connection is returned. The predicate is checked
        // again after each wake-up, so a spurious one does no harm.
        pool_.available.wait(lock, [this] { return !pool_.idle.empty(); });
        connection_ = std::move(pool_.idle.back());
        pool_.idle.pop_back();
    }
    ~Lease() {
        std::lock_guard lock(pool_.mutex);
        pool_.idle.push_back(std::move(connection_));
        pool_.available.notify_one();
    }
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;
    SqlConnection& operator*() { return *connection_; }

private:
    Pool& pool_;
    std::unique_ptr<SqlConnection> connection_;
};

SqlStore::SqlStore(std::vector<std::unique_ptr<SqlConnection>> connections,
                   std::vector<std::unique_ptr<SqlConnection>> readers) {
    writers_.idle = std::move(connections);
    readers_.idle = std::move(readers);
    hasReaders_ = !readers_.idle.empty();
    if (writers_.idle.empty()) throw std::runtime_error("no database connection");
    Migrate(*writers_.idle.front());
}

template <class F>
auto SqlStore::Transact(bool write, F&& work) -> decltype(work(std::declval<SqlConnection&>())) {
    Lease lease(write || !hasReaders_ ? writers_ : readers_);
    SqlConnection& c = *lease;
    bool reopened = false;
    for (int attempt = 1;; ++attempt) {
        try {
            // A connection lost earlier (the database restarted) is opened again here, on its
            // next use; while the database stays away this throws and the request gets a 503.
            if (c.Lost()) c.Reopen();
            if (!write) return work(c);
            c.Begin();
            if constexpr (std::is_void_v<decltype(work(c))>) {
                work(c);
                c.Commit();
                return;
            } else {
                auto result = work(c);
                c.Commit();
                return result;
            }
        } catch (const RetryableSqlError&) {
            if (write) c.Rollback();
            if (attempt >= kMaxAttempts) throw;
        } catch (const LostSqlConnection&) {
            // Lost before the work could commit, so none of it landed: once more on a new
            // connection (every pooled one went when the database restarted).
            if (reopened) throw;
            reopened = true;
        } catch (...) {
            if (write) c.Rollback();
            throw;
        }
    }
}

// Brings the database from its recorded version up to kSchemaVersion in one transaction, so a
// failure halfway leaves the old schema in place. A server that waited for another's migration
// reads the new version afterwards and finds nothing left to do.
void SqlStore::Migrate(SqlConnection& c) {
    for (int attempt = 1;; ++attempt) {
        try {
            c.Begin();
            // Several servers may start at once on one PostgreSQL: one migrates, the others wait.
            if (c.IsPostgres()) c.Exec("SELECT pg_advisory_xact_lock(7419310)");
            c.Exec("CREATE TABLE IF NOT EXISTS schema_migrations (version INTEGER PRIMARY KEY)");
            auto rows = c.Exec("SELECT COALESCE(MAX(version), 0) FROM schema_migrations");
            const int have = static_cast<int>(ToInt(rows[0][0]));
            // A newer schema may not fit this server's statements, so it refuses to start instead
            // of guessing.
            if (have > kSchemaVersion) {
                throw std::runtime_error("the database has schema version " + std::to_string(have) +
                                         ", newer than this server's " + std::to_string(kSchemaVersion));
            }
            // With `have` 0 the loop runs kMigrations[0] and records version 1; with `have` equal
            // to kSchemaVersion it does nothing.
            for (int v = have; v < kSchemaVersion; ++v) {
                std::string script = kMigrations[v];
                std::size_t start = 0;
                // Runs the script one statement at a time, cutting at each semicolon, so a
                // migration must not contain one inside a literal or a trigger body. "A;B;" gives
                // "A" and "B", and empty pieces are skipped.
                while (start < script.size()) {
                    std::size_t end = script.find(';', start);
                    if (end == std::string::npos) end = script.size();
                    if (end > start) c.Exec(script.substr(start, end - start));
                    start = end + 1;
                }
                c.Exec("INSERT INTO schema_migrations (version) VALUES (?)", {std::int64_t{v + 1}});
            }
            c.Commit();
            return;
        } catch (const RetryableSqlError&) {
            c.Rollback();
            if (attempt >= kMaxAttempts) throw;
        } catch (...) {
            c.Rollback();
            throw;
        }
    }
}

int SqlStore::SchemaVersion() {
    return Transact(false, [](SqlConnection& c) {
        return static_cast<int>(ToInt(c.Exec("SELECT COALESCE(MAX(version), 0) FROM schema_migrations")[0][0]));
    });
}

void SqlStore::CreateUser(const UserRecord& user, std::int64_t now) {
    Transact(true, [&](SqlConnection& c) {
        c.Exec("INSERT INTO users (uid, display_name, anonymous, created_at) VALUES (?, ?, ?, ?)",
               {user.uid, user.displayName, std::int64_t{user.anonymous ? 1 : 0}, now});
    });
}

std::optional<UserRecord> SqlStore::FindUser(const std::string& uid) {
    return Transact(false, [&](SqlConnection& c) { return ReadUser(c, uid); });
}

// Returns false when the insert hits an existing row, which RETURNING shows by giving no row back.
// With "Ada" stored, creating "ADA" gives false, with no separate lookup that another request
// could slip past.
bool SqlStore::CreateAccount(const AccountRecord& account, std::int64_t now) {
    return Transact(true, [&](SqlConnection& c) {
        return !c.Exec("INSERT INTO accounts (account_id, name, name_key, password_hash, created_at) "
                       "VALUES (?, ?, ?, ?, ?) ON CONFLICT DO NOTHING RETURNING account_id",
                       {account.accountId, account.name, NameKey(account.name), account.passwordHash, now})
                    .empty();
    });
}

std::optional<AccountRecord> SqlStore::FindAccountByName(const std::string& name) {
    return Transact(false, [&](SqlConnection& c) { return ReadAccount(c, "name_key", NameKey(name)); });
}

std::optional<AccountRecord> SqlStore::FindAccountById(const std::string& accountId) {
    return Transact(false, [&](SqlConnection& c) { return ReadAccount(c, "account_id", accountId); });
}

void SqlStore::PutCode(const std::string& codeHash, const std::string& accountId, const std::string& sid,
                       std::int64_t expiresAt) {
    Transact(true, [&](SqlConnection& c) {
        c.Exec("INSERT INTO auth_codes (code_hash, account_id, sid, expires_at) VALUES (?, ?, ?, ?)",
               {codeHash, accountId, sid, expiresAt});
    });
}

// Spends a code and returns the user bound to its account, creating that user under `newUid` on
// the first sign-in. Spending and binding share a transaction, so a retry finds the code unspent
// again.
std::optional<UserRecord> SqlStore::SignInWithCode(const std::string& codeHash, std::int64_t now,
                                                   const std::string& newUid) {
    return Transact(true, [&](SqlConnection& c) -> std::optional<UserRecord> {
        // Clears expired codes first, so the next statement can only match a live one. A code
        // expiring at 100 is already gone when `now` is 100.
        c.Exec("DELETE FROM auth_codes WHERE expires_at <= ?", {now});
        // Deleting and reading in one statement makes the code single-use: of two requests with
        // the same code, only one gets the row.
        auto code = c.Exec("DELETE FROM auth_codes WHERE code_hash = ? RETURNING account_id", {codeHash});
        if (code.empty()) return std::nullopt;
        const std::string accountId = code[0][0];
        auto link = c.Exec("SELECT uid FROM links WHERE account_id = ?", {accountId});
        if (!link.empty()) return ReadUser(c, link[0][0]);
        auto account = ReadAccount(c, "account_id", accountId);
        if (!account) return std::nullopt;
        if (c.Exec("INSERT INTO links (account_id, uid) VALUES (?, ?) ON CONFLICT DO NOTHING RETURNING uid",
                   {accountId, newUid})
                .empty()) {
            // Another transaction made the link after the lookup above. The rerun finds that link
            // and returns its user instead of creating a second one.
            throw RetryableSqlError("the account was bound meanwhile");
        }
        c.Exec("INSERT INTO users (uid, display_name, anonymous, created_at) VALUES (?, ?, 0, ?)",
               {newUid, account->name, now});
        return UserRecord{newUid, account->name, false};
    });
}

// Binds an existing user to the code's account. Each check throws its own outcome, and Transact
// rolls back and passes it on to the catch below.
LinkOutcome SqlStore::LinkWithCode(const std::string& codeHash, std::int64_t now, const std::string& uid) {
    // A refusal throws to roll back, so a refused code stays usable for the sign-in that follows.
    struct Refused {
        LinkOutcome outcome;
    };
    try {
        return Transact(true, [&](SqlConnection& c) {
            auto code = c.Exec("SELECT account_id FROM auth_codes WHERE code_hash = ? AND expires_at > ?",
                               {codeHash, now});
            if (code.empty()) throw Refused{LinkOutcome::BadCode};
            const std::string accountId = code[0][0];
            if (!ReadUser(c, uid)) throw Refused{LinkOutcome::NoUser};
            auto holder = c.Exec("SELECT uid FROM links WHERE account_id = ?", {accountId});
            if (!holder.empty())
                throw Refused{holder[0][0] == uid ? LinkOutcome::AlreadyLinked : LinkOutcome::HeldByOtherUser};
            // A user may hold one account at most; the unique uid column in links enforces the
            // same rule if two requests race past this check.
            if (!c.Exec("SELECT account_id FROM links WHERE uid = ?", {uid}).empty())
                throw Refused{LinkOutcome::UserHasOtherAccount};
            if (c.Exec("INSERT INTO links (account_id, uid) VALUES (?, ?) ON CONFLICT DO NOTHING RETURNING uid",
                       {accountId, uid})
                    .empty()) {
                throw RetryableSqlError("the account was bound meanwhile");
            }
            c.Exec("UPDATE users SET anonymous = 0, display_name = (SELECT name FROM accounts WHERE account_id = ?) "
                   "WHERE uid = ?",
                   {accountId, uid});
            c.Exec("DELETE FROM auth_codes WHERE code_hash = ?", {codeHash});
            return LinkOutcome::Linked;
        });
    } catch (const Refused& refused) {
        return refused.outcome;
    }
}

// Removes only the link: the user keeps its uid, display name and node and turns anonymous again.
// Absent means the user had no link.
std::optional<UserRecord> SqlStore::Unlink(const std::string& uid) {
    return Transact(true, [&](SqlConnection& c) -> std::optional<UserRecord> {
        if (c.Exec("DELETE FROM links WHERE uid = ? RETURNING account_id", {uid}).empty()) return std::nullopt;
        c.Exec("UPDATE users SET anonymous = 1 WHERE uid = ?", {uid});
        return ReadUser(c, uid);
    });
}

void SqlStore::CreateSession(const SessionRecord& session, const std::string& refreshHash, std::int64_t now,
                             std::int64_t expiresAt) {
    Transact(true, [&](SqlConnection& c) {
        // `kind` is stored as 1 for Games and 0 otherwise; RotateRefresh decodes it the same way,
        // so the two must change together.
        c.Exec("INSERT INTO sessions (sid, kind, subject, refresh_hash, expires_at) VALUES (?, ?, ?, ?, ?)",
               {session.sid, std::int64_t{session.kind == SessionKind::Games ? 1 : 0}, session.subject, refreshHash,
                expiresAt});
    });
}

RotateResult SqlStore::RotateRefresh(const std::string& refreshHash, const std::string& newHash, std::int64_t now,
                                     std::int64_t expiresAt, std::int64_t graceSeconds) {
    return Transact(true, [&](SqlConnection& c) {
        auto rows = c.Exec("UPDATE sessions SET refresh_hash = ?, expires_at = ? "
                           "WHERE refresh_hash = ? AND expires_at > ? RETURNING sid, kind, subject",
                           {newHash, expiresAt, refreshHash, now});
        auto record = [](const SqlConnection::Row& row) {
            return SessionRecord{row[0], ToInt(row[1]) == 1 ? SessionKind::Games : SessionKind::Cloud, row[2]};
        };
        if (!rows.empty()) {
            c.Exec("INSERT INTO used_refresh_tokens (token_hash, sid, used_at) VALUES (?, ?, ?) ON CONFLICT DO NOTHING",
                   {refreshHash, rows[0][0], now});
            return RotateResult{record(rows[0]), false, false};
        }
        auto used = c.Exec("SELECT sid, used_at FROM used_refresh_tokens WHERE token_hash = ?", {refreshHash});
        if (used.empty()) return RotateResult{};
        const std::string sid = used[0][0];
        if (now - ToInt(used[0][1]) <= graceSeconds) {
            // Its successor still unused: the client never got the answer and asks again.
            auto current = c.Exec("SELECT sid, kind, subject FROM sessions WHERE sid = ? AND refresh_hash = ? AND "
                                  "expires_at > ?",
                                  {sid, newHash, now});
            if (!current.empty()) return RotateResult{record(current[0]), false, true};
        }
        c.Exec("DELETE FROM sessions WHERE sid = ?", {sid});
        c.Exec("DELETE FROM auth_codes WHERE sid = ?", {sid});
        return RotateResult{std::nullopt, true, false};
    });
}

bool SqlStore::SessionActive(const std::string& sid, const std::string& subject) {
    return Transact(false, [&](SqlConnection& c) {
        return !c.Exec("SELECT 1 FROM sessions WHERE sid = ? AND subject = ?", {sid, subject}).empty();
    });
}

void SqlStore::RevokeSession(const std::string& sid) {
    Transact(true, [&](SqlConnection& c) {
        c.Exec("DELETE FROM sessions WHERE sid = ?", {sid});
        c.Exec("DELETE FROM auth_codes WHERE sid = ?", {sid});
    });
}

std::optional<NodeRecord> SqlStore::GetNode(const std::string& uid) {
    return Transact(false, [&](SqlConnection& c) -> std::optional<NodeRecord> {
        auto rows = c.Exec("SELECT json, version FROM nodes WHERE uid = ?", {uid});
        if (rows.empty()) return std::nullopt;
        return NodeRecord{rows[0][0], ToInt(rows[0][1])};
    });
}

// Stores a node and returns its new version, or nothing when the expected version does not hold.
// No expectation means write regardless, 0 means the node must not exist yet, and any other number
// must equal the stored version.
std::optional<std::int64_t> SqlStore::PutNode(const std::string& uid, const std::string& json,
                                              std::optional<std::int64_t> expectedVersion, std::int64_t now) {
    return Transact(true, [&](SqlConnection& c) -> std::optional<std::int64_t> {
        std::vector<SqlConnection::Row> rows;
        if (!expectedVersion) {
            rows = c.Exec("INSERT INTO nodes (uid, json, version, updated_at) VALUES (?, ?, 1, ?) "
                          "ON CONFLICT (uid) DO UPDATE SET json = excluded.json, version = nodes.version + 1, "
                          "updated_at = excluded.updated_at RETURNING version",
                          {uid, json, now});
        } else if (*expectedVersion == 0) {
            rows = c.Exec("INSERT INTO nodes (uid, json, version, updated_at) VALUES (?, ?, 1, ?) "
                          "ON CONFLICT DO NOTHING RETURNING version",
                          {uid, json, now});
        } else {
            // Compares and writes in one statement. If two writers both expect version 3, the
            // first gets 4 and the second matches no row.
            rows = c.Exec("UPDATE nodes SET json = ?, version = version + 1, updated_at = ? "
                          "WHERE uid = ? AND version = ? RETURNING version",
                          {json, now, uid, *expectedVersion});
        }
        if (rows.empty()) return std::nullopt;
        return ToInt(rows[0][0]);
    });
}

// Counts an attempt and returns the total in its window. Calls with window 600 give 1, 2, 3; the
// first with window 1200 starts again at 1. There is one row per key, so a new window overwrites
// the old count.
int SqlStore::CountAttempt(const std::string& key, std::int64_t windowStart) {
    return Transact(true, [&](SqlConnection& c) {
        auto rows = c.Exec(
            "INSERT INTO sign_in_attempts (attempt_key, window_start, attempts) VALUES (?, ?, 1) "
            "ON CONFLICT (attempt_key) DO UPDATE SET attempts = CASE WHEN sign_in_attempts.window_start = "
            "excluded.window_start THEN sign_in_attempts.attempts + 1 ELSE 1 END, window_start = excluded.window_start "
            "RETURNING attempts",
            {key, windowStart});
        return static_cast<int>(ToInt(rows[0][0]));
    });
}

int SqlStore::Attempts(const std::string& key, std::int64_t windowStart) {
    return Transact(false, [&](SqlConnection& c) {
        auto rows = c.Exec("SELECT attempts FROM sign_in_attempts WHERE attempt_key = ? AND window_start = ?",
                           {key, windowStart});
        return rows.empty() ? 0 : static_cast<int>(ToInt(rows[0][0]));
    });
}

void SqlStore::PruneAttempts(std::int64_t before) {
    Transact(true, [&](SqlConnection& c) { c.Exec("DELETE FROM sign_in_attempts WHERE window_start < ?", {before}); });
}

bool SqlStore::Ping() {
    try {
        return Transact(false, [](SqlConnection& c) { return !c.Exec("SELECT 1").empty(); });
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace lexiloop::cloud
