#pragma once
#include <memory>
#include <string>

#include "SqlConnection.h"

namespace lexiloop::cloud {

// A connection to PostgreSQL at a libpq URL. Errors never carry the URL (it may hold a password).
std::unique_ptr<SqlConnection> OpenPostgres(const std::string& url);

}  // namespace lexiloop::cloud
