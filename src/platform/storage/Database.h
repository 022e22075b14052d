#pragma once
// A small wrapper over one SQLite connection: WAL journal with normal sync (a committed write
// survives the process being killed; a power cut may lose the last ones), prepared statements with bound parameters only, RAII transactions and the
// schema migrations of Migrations.cpp. Errors are logged and reported as false / empty results.
// Use a connection from one thread at a time; a worker that needs storage opens its own.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace lexiloop {

class Database;

// One prepared statement. Parameters are 1-based like SQLite's; columns are 0-based.
class Statement {
public:
    Statement() = default;
    Statement(Statement&& other) noexcept;
    Statement& operator=(Statement&& other) noexcept;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement();

    bool IsValid() const { return stmt_ != nullptr; }

    Statement& Bind(int index, std::int64_t value);
    Statement& Bind(int index, int value) { return Bind(index, static_cast<std::int64_t>(value)); }
    Statement& Bind(int index, double value);
    Statement& Bind(int index, std::string_view text);
    Statement& Bind(int index, const char* text) { return Bind(index, std::string_view(text)); }
    Statement& Bind(int index, const std::string& text) { return Bind(index, std::string_view(text)); }
    Statement& BindBlob(int index, const std::vector<std::uint8_t>& bytes);
    Statement& BindNull(int index);

    // True while there is a row to read; false when done or on error (see Failed()).
    bool Step();
    // Steps to the end; false on error.
    bool Run();
    bool Failed() const { return failed_; }
    void Reset();

    bool IsNull(int column) const;
    std::int64_t GetInt64(int column) const;
    int GetInt(int column) const { return static_cast<int>(GetInt64(column)); }
    double GetDouble(int column) const;
    std::string GetText(int column) const;
    std::vector<std::uint8_t> GetBlob(int column) const;

private:
    friend class Database;
    Statement(Database* db, sqlite3_stmt* stmt) : db_(db), stmt_(stmt) {}
    void Check(int rc, const char* what);
    // Hands the statement back to its database for the next Prepare of the same SQL.
    void Release();

    Database* db_ = nullptr;
    sqlite3_stmt* stmt_ = nullptr;
    bool failed_ = false;
};

class Database {
public:
    // Opens (creating when absent) and brings the schema up to date. On failure returns null
    // and puts a one-line reason in `error`; a damaged file or one from a newer version of the
    // game is left untouched. `damaged` (when given) tells a damaged file from other refusals.
    static std::unique_ptr<Database> Open(const std::filesystem::path& path, std::string& error,
                                          bool* damaged = nullptr);
    // A private in-memory database with the current schema, for tests.
    static std::unique_ptr<Database> OpenInMemory();
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // An invalid statement (logged) when the SQL does not compile.
    Statement Prepare(std::string_view sql);

    // Prepare, bind the arguments in order, run to the end.
    template <class... Args>
    bool Run(std::string_view sql, const Args&... args) {
        Statement st = Prepare(sql);
        if (!st.IsValid()) return false;
        int i = 0;
        (st.Bind(++i, args), ...);
        return st.Run();
    }
    // Prepare and bind; the caller steps through the rows.
    template <class... Args>
    Statement Query(std::string_view sql, const Args&... args) {
        Statement st = Prepare(sql);
        int i = 0;
        if (st.IsValid()) (st.Bind(++i, args), ...);
        return st;
    }

    // Runs SQL text with no parameters (schema changes); false on error.
    bool Execute(std::string_view sql);

    // BEGIN IMMEDIATE on construction; rolls back unless Commit() succeeded.
    class Transaction {
    public:
        explicit Transaction(Database& db);
        ~Transaction();
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;
        bool IsActive() const { return active_; }
        bool Commit();

    private:
        Database& db_;
        bool active_ = false;
    };

    // While one lives, commits on this connection do not wait for the disk: for records whose
    // loss in a power cut costs nothing (the event log, the reminder schedule), so a frame does
    // not stall on them even on a connection set to full sync. A crash of the game itself loses
    // none. The connection's own level comes back when the last guard goes.
    class RelaxedSync {
    public:
        explicit RelaxedSync(Database& db);
        ~RelaxedSync();
        RelaxedSync(const RelaxedSync&) = delete;
        RelaxedSync& operator=(const RelaxedSync&) = delete;

    private:
        Database& db_;
    };

    int SchemaVersion();
    const std::filesystem::path& Path() const { return path_; }
    sqlite3* Handle() const { return db_; }
    // The error of the last failed call on this connection (the first cause, not a clean-up's).
    std::string LastError() const;
    // Empty while the file opened is still at its path; else what happened, for the player. A
    // commit to a file whose folder was deleted succeeds into a file that dies with the game,
    // so such a commit is reported as failed with this reason.
    std::string Gone() const;

private:
    Database(sqlite3* db, std::filesystem::path path) : db_(db), path_(std::move(path)) {}
    bool Migrate(std::string& error);
    friend class Statement;
    void Recycle(sqlite3_stmt* st);
    void NoteFailure();
    void RollBackIfOpen();
    // Notes which file the path names now, for Gone().
    void Remember();

    // Finished statements kept compiled, by their SQL; one taken is out until it is finished.
    static constexpr std::size_t MAX_IDLE_STATEMENTS = 64;
    std::unordered_map<std::string, sqlite3_stmt*> idle_;
    sqlite3* db_;
    std::filesystem::path path_;
    int relaxedDepth_ = 0;
    std::string syncBeforeRelaxed_;
    std::string lastFailure_;
    bool remembered_ = false;
    std::uint64_t device_ = 0;
    std::uint64_t inode_ = 0;
};

}  // namespace lexiloop
