#include "platform/storage/Database.h"

#include <cstdlib>

#include <sqlite3.h>

#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <system_error>

#include "platform/Log.h"
#include "platform/storage/DiskFaults.h"
#include "platform/storage/Migrations.h"

namespace lexiloop {

// ---- Statement ----

Statement::Statement(Statement&& other) noexcept
    : db_(other.db_), stmt_(other.stmt_), failed_(other.failed_) {
    // Only one Statement may own the handle; otherwise both destructors would recycle it.
    other.stmt_ = nullptr;
}

Statement& Statement::operator=(Statement&& other) noexcept {
    if (this != &other) {
        // The statement held so far goes back to its own database before db_ is overwritten.
        Release();
        db_ = other.db_;
        stmt_ = other.stmt_;
        failed_ = other.failed_;
        other.stmt_ = nullptr;
    }
    return *this;
}

Statement::~Statement() { Release(); }

void Statement::Release() {
    if (!stmt_) return;
    if (db_) {
        db_->Recycle(stmt_);
    } else {
        sqlite3_finalize(stmt_);
    }
    stmt_ = nullptr;
}

void Statement::Check(int rc, const char* what) {
    if (rc == SQLITE_OK) return;
    // Stays set until Reset, so after a failed bind in a chain Step refuses to run with a
    // parameter missing.
    failed_ = true;
    if (db_) db_->NoteFailure();
    Log::Error(std::string("[Database] ") + what + " failed: " + (db_ ? db_->LastError() : sqlite3_errstr(rc)));
}

Statement& Statement::Bind(int index, std::int64_t value) {
    if (stmt_) Check(sqlite3_bind_int64(stmt_, index, value), "bind");
    return *this;
}
Statement& Statement::Bind(int index, double value) {
    if (stmt_) Check(sqlite3_bind_double(stmt_, index, value), "bind");
    return *this;
}
Statement& Statement::Bind(int index, std::string_view text) {
    // An empty view may point at nothing, which SQLite would bind as NULL rather than as ''.
    const char* data = text.data() ? text.data() : "";
    if (stmt_) Check(sqlite3_bind_text64(stmt_, index, data, text.size(), SQLITE_TRANSIENT, SQLITE_UTF8), "bind");
    return *this;
}
Statement& Statement::BindBlob(int index, const std::vector<std::uint8_t>& bytes) {
    if (stmt_) Check(sqlite3_bind_blob64(stmt_, index, bytes.data(), bytes.size(), SQLITE_TRANSIENT), "bind");
    return *this;
}
Statement& Statement::BindNull(int index) {
    if (stmt_) Check(sqlite3_bind_null(stmt_, index), "bind");
    return *this;
}

bool Statement::Step() {
    if (!stmt_ || failed_) return false;
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc != SQLITE_DONE) {
        failed_ = true;
        db_->NoteFailure();
        Log::Error("[Database] " + std::string(sqlite3_sql(stmt_)) + " failed: " + db_->LastError());
    }
    return false;
}

bool Statement::Run() {
    while (Step()) {
    }
    // Step also returns false for an invalid statement and after an error, so the end of the loop
    // alone does not mean success.
    return stmt_ && !failed_;
}

void Statement::Reset() {
    if (!stmt_) return;
    sqlite3_reset(stmt_);
    // sqlite3_reset keeps the bound values; without this a parameter left unbound next time would
    // reuse the old one.
    sqlite3_clear_bindings(stmt_);
    failed_ = false;
}

bool Statement::IsNull(int column) const { return sqlite3_column_type(stmt_, column) == SQLITE_NULL; }
std::int64_t Statement::GetInt64(int column) const { return sqlite3_column_int64(stmt_, column); }
double Statement::GetDouble(int column) const { return sqlite3_column_double(stmt_, column); }

std::string Statement::GetText(int column) const {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
    // The length is asked after sqlite3_column_text, which may convert the value, and it keeps
    // zero bytes inside the text. NULL reads as an empty string; IsNull tells the two apart.
    return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column))) : std::string();
}

std::vector<std::uint8_t> Statement::GetBlob(int column) const {
    const auto* data = static_cast<const std::uint8_t*>(sqlite3_column_blob(stmt_, column));
    return data ? std::vector<std::uint8_t>(data, data + sqlite3_column_bytes(stmt_, column)) : std::vector<std::uint8_t>();
}

// ---- Database ----

namespace {

// Runs a pragma or check that returns one text value; nullopt on error.
std::optional<std::string> SingleText(sqlite3* db, const char* sql) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK) return std::nullopt;
    std::optional<std::string> out;
    const int rc = sqlite3_step(st);
    if (rc == SQLITE_ROW) {
        const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        out = t ? t : "";
    } else if (rc == SQLITE_DONE) {
        out = "";
    }
    sqlite3_finalize(st);
    return out;
}

// Takes the last step as the newest, so Migrations() must stay in ascending version order.
int LatestVersion() { return Migrations().empty() ? 0 : Migrations().back().version; }

std::filesystem::path WithSuffix(const std::filesystem::path& path, const char* suffix) {
    return std::filesystem::path(path.string() + suffix);
}

// Whether the disk holding `path` has (next to) no room left: a write refused there is no sign
// of a damaged file.
bool DiskFull(const std::filesystem::path& path) {
    if (DiskFaults::Full()) return true;
    struct statvfs fs {};
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
    if (statvfs(folder.c_str(), &fs) != 0) return false;
    return static_cast<unsigned long long>(fs.f_bavail) * fs.f_frsize < 64 * 1024;
}

// What stands in the way of the database and its -wal and -shm files before SQLite touches any
// of them, with what the player can do about it; empty when nothing does. A refusal here leaves
// every file as it was: SQLite would otherwise open a read-only file read-only and make -wal and
// -shm files with its mode, which break every later start.
std::string BlockedFiles(const std::filesystem::path& path) {
    struct stat st {};
    if (stat(path.c_str(), &st) == 0) {
        if (!S_ISREG(st.st_mode))
            return "is a folder or other non-file where the game's database file should be; move it out of the way "
                   "(the game makes the file anew on the next start, or restore the file that was there)";
        // The owner's write bit and not only access(): even root is refused a file its owner
        // made read-only, as that is a choice and no accident to write through.
        if ((st.st_mode & S_IWUSR) == 0 || access(path.c_str(), W_OK) != 0)
            return "the database file is read-only; make it writable (chmod u+w " + path.string() +
                   ") and start the game again";
    }
    for (const char* suffix : {"-wal", "-shm"}) {
        const std::filesystem::path side = WithSuffix(path, suffix);
        if (lstat(side.c_str(), &st) != 0) continue;
        if (!S_ISREG(st.st_mode))
            return side.string() + " is a folder or other non-file where the game keeps the database's " +
                   (suffix[1] == 'w' ? "journal" : "shared index") + "; move it out of the way and start the game again";
        if ((st.st_mode & S_IWUSR) != 0 && access(side.c_str(), W_OK) == 0) continue;
        // A side file left read-only (say by a start refused before this check existed) would fail
        // every save; it is the player's own, so it is mended when it can be.
        if (chmod(side.c_str(), 0600) == 0 && access(side.c_str(), W_OK) == 0) {
            Log::Warning("[Database] " + side.string() + " was read-only; made it writable again");
            continue;
        }
        return side.string() + " is read-only and cannot be made writable by this user; make it writable (chmod u+w " +
               side.string() + ")" +
               (suffix[1] == 's' ? ", or delete it while the game is closed (it holds no progress)" : "") +
               ", and start the game again";
    }
    return {};
}

}  // namespace

std::unique_ptr<Database> Database::Open(const std::filesystem::path& path, std::string& error, bool* damaged) {
    if (damaged) *damaged = false;
    if (std::string blocked = BlockedFiles(path); !blocked.empty()) {
        error = std::move(blocked);
        return nullptr;
    }
    std::error_code ec;
    const bool existed = std::filesystem::exists(path, ec);
    // Side files this call makes are taken away again when it refuses, so a refused start
    // leaves the profile as it found it.
    const bool walExisted = std::filesystem::exists(WithSuffix(path, "-wal"), ec);
    const bool shmExisted = std::filesystem::exists(WithSuffix(path, "-shm"), ec);
    std::unique_ptr<Database> db;
    auto refuse = [&](std::string reason) -> std::unique_ptr<Database> {
        error = std::move(reason);
        db.reset();
        if (!walExisted) std::filesystem::remove(WithSuffix(path, "-wal"), ec);
        if (!shmExisted) std::filesystem::remove(WithSuffix(path, "-shm"), ec);
        return nullptr;
    };
    sqlite3* raw = nullptr;
    const int flags = SQLITE_OPEN_READWRITE | (existed ? 0 : SQLITE_OPEN_CREATE);
    if (sqlite3_open_v2(path.c_str(), &raw, flags, nullptr) != SQLITE_OK) {
        std::string reason = raw ? sqlite3_errmsg(raw) : "cannot open";
        sqlite3_close(raw);
        if (DiskFull(path)) reason = "the disk is full; free some space on it and start the game again";
        return refuse(reason);
    }
    db.reset(new Database(raw, path));
    sqlite3_busy_timeout(raw, 2000);
    if (existed) {
        // Read-only checks first, so a damaged or foreign file is reported, not rewritten.
        // SQLite writes whole pages: a file that ends inside one was cut off (a copy broken off,
        // a disk that filled), and its lost bytes read as zeros, which quick_check may not notice
        // when they fall in a row's text.
        const auto pageSize = SingleText(raw, "PRAGMA page_size");
        const auto fileSize = std::filesystem::file_size(path, ec);
        if (pageSize && !ec && std::atoll(pageSize->c_str()) > 0 &&
            fileSize % static_cast<std::uintmax_t>(std::atoll(pageSize->c_str())) != 0) {
            if (damaged) *damaged = true;
            return refuse("damaged database (the file ends inside a page)");
        }
        const auto check = SingleText(raw, "PRAGMA quick_check");
        if (!check || *check != "ok") {
            const int code = sqlite3_errcode(raw);
            // Only the file's own contents make it damaged; a disk that refuses to give room for
            // the journal's index, or a read error, is no reason to rebuild it.
            if (check || code == SQLITE_CORRUPT || code == SQLITE_NOTADB) {
                if (damaged) *damaged = true;
                return refuse("damaged database (" + (check ? *check : db->LastError()) + ")");
            }
            if (code == SQLITE_FULL || DiskFull(path))
                return refuse("the disk is full, so the game cannot open its database; free some space on it and start "
                              "the game again");
            return refuse("cannot read the database (" + db->LastError() + ")");
        }
        if (sqlite3_db_readonly(raw, "main") == 1) return refuse("database file is not writable");
        if (const int version = db->SchemaVersion(); version > LatestVersion()) {
            return refuse("database was written by a newer version of Lexiloop (schema " + std::to_string(version) + ")");
        }
    }
    const auto mode = SingleText(raw, "PRAGMA journal_mode=WAL");
    if (!mode || *mode != "wal") {
        if (DiskFull(path)) return refuse("the disk is full; free some space on it and start the game again");
        return refuse("cannot switch the database to WAL (" + db->LastError() + ")");
    }
    // NORMAL in WAL mode: a committed transaction survives the process being killed; only an OS
    // crash or power cut can lose the last few commits (never corrupt the file). FULL waits for
    // the disk on every commit, about 40 times slower per save.
    // The page cache fills up to its limit as the event log grows and never shrinks; the rows a
    // session touches (the saved game, the newest events) fit in far less than SQLite's 2 MB.
    if (!db->Execute("PRAGMA synchronous=NORMAL; PRAGMA foreign_keys=ON; PRAGMA cache_size=-512;") ||
        !db->Migrate(error)) {
        if (error.empty()) error = db->LastError();
        if (DiskFull(path)) error = "the disk is full; free some space on it and start the game again";
        return refuse(error);
    }
    db->Remember();
    return db;
}

std::unique_ptr<Database> Database::OpenInMemory() {
    sqlite3* raw = nullptr;
    if (sqlite3_open_v2(":memory:", &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        sqlite3_close(raw);
        return nullptr;
    }
    std::unique_ptr<Database> db(new Database(raw, ":memory:"));
    std::string error;
    if (!db->Execute("PRAGMA foreign_keys=ON;") || !db->Migrate(error)) return nullptr;
    return db;
}

Database::~Database() {
    // A statement still open would keep the connection alive past sqlite3_close_v2, so the idle
    // ones are finalized first.
    for (auto& [sql, st] : idle_) sqlite3_finalize(st);
    sqlite3_close_v2(db_);
}

void Database::Recycle(sqlite3_stmt* st) {
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
    // One statement is kept per SQL text. When two with the same text were in use, the first to
    // return stays and the second is finalized, as is one returned while 64 are waiting.
    if (idle_.size() >= MAX_IDLE_STATEMENTS || !idle_.emplace(sqlite3_sql(st), st).second) sqlite3_finalize(st);
}

Statement Database::Prepare(std::string_view sql) {
    lastFailure_.clear();
    // Compiling the SQL costs more than running it, and the game runs the same few again and again.
    if (auto it = idle_.find(std::string(sql)); it != idle_.end()) {
        sqlite3_stmt* st = it->second;
        // Taken out while in use, so a nested query with the same SQL compiles its own statement
        // instead of resetting this one halfway through its rows.
        idle_.erase(it);
        return Statement(this, st);
    }
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v3(db_, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT, &st, nullptr) !=
        SQLITE_OK) {
        NoteFailure();
        Log::Error("[Database] Cannot prepare \"" + std::string(sql) + "\": " + LastError());
        return Statement();
    }
    return Statement(this, st);
}

bool Database::Execute(std::string_view sql) {
    char* message = nullptr;
    // sqlite3_exec needs a terminating zero, which a string_view does not promise.
    const std::string text(sql);
    lastFailure_.clear();
    if (sqlite3_exec(db_, text.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
        lastFailure_ = message ? message : sqlite3_errmsg(db_);
        Log::Error("[Database] " + text + " failed: " + lastFailure_);
        sqlite3_free(message);
        return false;
    }
    return true;
}

int Database::SchemaVersion() {
    const auto v = SingleText(db_, "PRAGMA user_version");
    // A new database answers 0, so each step with a version above 0 is applied to it.
    return v && !v->empty() ? std::stoi(*v) : 0;
}

std::string Database::LastError() const { return lastFailure_.empty() ? sqlite3_errmsg(db_) : lastFailure_; }

void Database::NoteFailure() { lastFailure_ = sqlite3_errmsg(db_); }

void Database::Remember() {
    struct stat st {};
    remembered_ = stat(path_.c_str(), &st) == 0;
    device_ = remembered_ ? static_cast<std::uint64_t>(st.st_dev) : 0;
    inode_ = remembered_ ? static_cast<std::uint64_t>(st.st_ino) : 0;
}

std::string Database::Gone() const {
    if (!remembered_) return {};
    struct stat st {};
    if (stat(path_.c_str(), &st) == 0 && static_cast<std::uint64_t>(st.st_dev) == device_ &&
        static_cast<std::uint64_t>(st.st_ino) == inode_)
        return {};
    const std::filesystem::path folder = path_.parent_path();
    std::error_code ec;
    const bool folderThere = std::filesystem::is_directory(folder, ec);
    return (folderThere ? "the game's database file " + path_.string() + " was deleted or replaced"
                        : "the profile folder " + folder.string() + " was deleted") +
           " while the game was running, so nothing can be saved there; put it back (from the wastebasket, say) "
           "and the game saves again, but if the game is closed first, what was played since is lost";
}

void Database::RollBackIfOpen() {
    // SQLite ends the transaction itself on some errors (a full disk at COMMIT); a ROLLBACK
    // then only fails with "no transaction is active" and would hide the real cause.
    if (sqlite3_get_autocommit(db_)) return;
    char* message = nullptr;
    // Calls SQLite directly because Execute would clear lastFailure_ and lose the error that led
    // here.
    if (sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, &message) != SQLITE_OK)
        Log::Error(std::string("[Database] ROLLBACK failed: ") + (message ? message : sqlite3_errmsg(db_)));
    sqlite3_free(message);
}

bool Database::Migrate(std::string& error) {
    const int current = SchemaVersion();
    for (const Migration& m : Migrations()) {
        if (m.version <= current) continue;
        Transaction tx(*this);
        // The version number is written in the same transaction as the step, so the two cannot
        // disagree. With the schema at 3 and steps up to 5, steps 4 and 5 run; if 5 fails, the
        // file stays at 4 and the next Open starts again from 5.
        if (!tx.IsActive() || !Execute(m.sql) ||
            !Execute("PRAGMA user_version=" + std::to_string(m.version)) || !tx.Commit()) {
            error = "schema step " + std::to_string(m.version) + " (" + m.name + ") failed: " + LastError();
            return false;
        }
        Log::Info("[Database] Schema step " + std::to_string(m.version) + " (" + m.name + ") applied to " + path_.string());
    }
    return true;
}

// ---- Transaction ----

Database::Transaction::Transaction(Database& db) : db_(db), active_(db.Execute("BEGIN IMMEDIATE")) {}

Database::Transaction::~Transaction() {
    // A BEGIN inside an open transaction fails and leaves active_ false, so the inner guard does
    // not roll back the outer one's work.
    if (active_) db_.RollBackIfOpen();
}

bool Database::Transaction::Commit() {
    if (!active_) return false;
    if (!db_.Execute("COMMIT")) {
        db_.RollBackIfOpen();
        active_ = false;
        return false;
    }
    active_ = false;
    if (std::string gone = db_.Gone(); !gone.empty()) {
        Log::Error("[Database] " + gone);
        db_.lastFailure_ = std::move(gone);
        return false;
    }
    return true;
}

Database::RelaxedSync::RelaxedSync(Database& db) : db_(db) {
    // Only the outermost guard reads and changes the level; a nested one would read the relaxed
    // level and save that as the original.
    if (db_.relaxedDepth_++ != 0) return;
    // 0 OFF, 1 NORMAL, 2 FULL, 3 EXTRA: only a stricter level is relaxed.
    db_.syncBeforeRelaxed_ = SingleText(db_.db_, "PRAGMA synchronous").value_or("");
    if (db_.syncBeforeRelaxed_ == "0" || db_.syncBeforeRelaxed_ == "1") db_.syncBeforeRelaxed_.clear();
    // A connection at "2" saves that and drops to NORMAL; one at "1" saves nothing, and the empty
    // text tells the destructor there is nothing to restore. SQLite refuses to change this level
    // inside a transaction, so the guard has to begin and end outside one.
    if (!db_.syncBeforeRelaxed_.empty()) db_.Execute("PRAGMA synchronous=NORMAL");
}

Database::RelaxedSync::~RelaxedSync() {
    if (--db_.relaxedDepth_ != 0 || db_.syncBeforeRelaxed_.empty()) return;
    db_.Execute("PRAGMA synchronous=" + db_.syncBeforeRelaxed_);
    db_.syncBeforeRelaxed_.clear();
}

}  // namespace lexiloop
