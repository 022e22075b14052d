#pragma once
// One connection to the server's database, as SqlStore needs it: statements with `?`
// placeholders and bound parameters only, rows of text, transactions. SQLite and PostgreSQL each
// give one; a connection is used by one thread at a time.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace lexiloop::cloud {

// A failure worth running the transaction again for (a lock held by another writer, a
// serialization conflict); anything else is a plain std::runtime_error.
class RetryableSqlError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The connection itself was lost (the database restarted, the network dropped it) before the
// statement could run; after Reopen() the work may run again.
class LostSqlConnection : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class SqlConnection {
public:
    using Param = std::variant<std::string, std::int64_t>;
    using Row = std::vector<std::string>;  // NULL reads as ""

    virtual ~SqlConnection() = default;
    virtual std::vector<Row> Exec(const std::string& sql, const std::vector<Param>& params = {}) = 0;
    // A transaction that takes the write lock at once (SQLite's BEGIN IMMEDIATE).
    virtual void Begin() = 0;
    virtual void Commit() = 0;
    virtual void Rollback() = 0;
    // The dialect's spelling of an auto-numbered key column, for the migrations.
    virtual bool IsPostgres() const = 0;
    // True once the connection was lost; Reopen() connects again (throws when it cannot).
    virtual bool Lost() const { return false; }
    virtual void Reopen() {}
};

}  // namespace lexiloop::cloud
