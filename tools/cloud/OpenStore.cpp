#include "PostgresConnection.h"
#include "SqlStore.h"
#include "SqliteConnection.h"

namespace lexiloop::cloud {

namespace {
// SQLite takes one writer at a time: with one writing connection the server's threads queue on
// the pool instead of in SQLite's busy handler, which sleeps in steps of up to 100 ms. Readers
// run beside it (WAL).
constexpr int kSqliteReaders = 4;
constexpr int kPostgresConnections = 8;
}  // namespace

std::unique_ptr<Store> OpenStore(const std::string& url) {
    std::vector<std::unique_ptr<SqlConnection>> pool;
    if (url.rfind("sqlite:", 0) == 0) {
        const std::string path = url.substr(7);
        if (path.empty()) throw std::runtime_error("sqlite: needs a file path, as in sqlite:cloud.db");
        pool.push_back(OpenSqlite(path));
        std::vector<std::unique_ptr<SqlConnection>> readers;
        for (int i = 0; i < kSqliteReaders; ++i) readers.push_back(OpenSqlite(path));
        return std::make_unique<SqlStore>(std::move(pool), std::move(readers));
    } else if (url.rfind("postgresql://", 0) == 0 || url.rfind("postgres://", 0) == 0) {
        for (int i = 0; i < kPostgresConnections; ++i) pool.push_back(OpenPostgres(url));
    } else {
        throw std::runtime_error("unknown database kind; expected sqlite:PATH or postgresql://...");
    }
    return std::make_unique<SqlStore>(std::move(pool));
}

}  // namespace lexiloop::cloud
