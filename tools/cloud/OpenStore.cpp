#include "PostgresConnection.h"
#include "SqlStore.h"
#include "SqliteConnection.h"

namespace lexiloop::cloud {

namespace {
// SQLite takes one writer at a time anyway; a few connections let reads run beside it.
constexpr int kSqliteConnections = 4;
constexpr int kPostgresConnections = 8;
}  // namespace

std::unique_ptr<Store> OpenStore(const std::string& url) {
    std::vector<std::unique_ptr<SqlConnection>> pool;
    if (url.rfind("sqlite:", 0) == 0) {
        const std::string path = url.substr(7);
        if (path.empty()) throw std::runtime_error("sqlite: needs a file path, as in sqlite:cloud.db");
        for (int i = 0; i < kSqliteConnections; ++i) pool.push_back(OpenSqlite(path));
    } else if (url.rfind("postgresql://", 0) == 0 || url.rfind("postgres://", 0) == 0) {
        for (int i = 0; i < kPostgresConnections; ++i) pool.push_back(OpenPostgres(url));
    } else {
        throw std::runtime_error("unknown database kind; expected sqlite:PATH or postgresql://...");
    }
    return std::make_unique<SqlStore>(std::move(pool));
}

}  // namespace lexiloop::cloud
