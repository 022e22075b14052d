#pragma once
#include <memory>
#include <string>

#include "SqlConnection.h"

namespace lexiloop::cloud {

// A connection to the SQLite file at `path` (created, private, when absent; WAL journal).
std::unique_ptr<SqlConnection> OpenSqlite(const std::string& path);

}  // namespace lexiloop::cloud
