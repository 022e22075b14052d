#pragma once
// The profile database's schema history, applied in order by Database::Open.
#include <vector>

namespace lexiloop {

struct Migration {
    int version;          // 1, 2, 3, ... without gaps
    const char* name;     // what it adds, for the log
    const char* sql;      // one or more statements, run in one transaction
};

const std::vector<Migration>& Migrations();

}  // namespace lexiloop
