#include "platform/storage/Migrations.h"

namespace lexiloop {

// Append new steps at the end with the next version number; never edit or reorder a step that
// has landed, since profiles out there already carry it.
const std::vector<Migration>& Migrations() {
    static const std::vector<Migration> steps = {
        {1, "preferences",
         "CREATE TABLE preferences ("
         "  key TEXT PRIMARY KEY NOT NULL,"
         "  int_value INTEGER,"
         "  text_value TEXT,"
         "  CHECK ((int_value IS NULL) <> (text_value IS NULL))"
         ") WITHOUT ROWID;"},
    };
    return steps;
}

}  // namespace lexiloop
