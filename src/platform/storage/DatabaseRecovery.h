#pragma once
// Rebuilding a profile database that SQLite reports damaged, so that a player keeps what can
// still be read (the saved game above all) instead of being locked out of the game.
#include <filesystem>
#include <memory>
#include <string>

#include "platform/storage/Database.h"

namespace lexiloop {

struct DatabaseRecovery {
    std::filesystem::path keptFile;  // the damaged database, moved aside unchanged
    std::string problem;             // why it could not be used
    int rowsRecovered = 0;
    bool savedGameRecovered = false;  // a "userlist/..." node came through

    // Reads every row SQLite can still reach in the damaged file at `path` (mending a broken
    // header in a scratch copy first) into a fresh database, moves the damaged file (and its
    // WAL) aside as `<name>.damaged-<UTC time>` and puts the fresh one in its place. Null with a
    // reason when that cannot be done; the damaged file is then where it was.
    static std::unique_ptr<Database> Rebuild(const std::filesystem::path& path, const std::string& problem,
                                             DatabaseRecovery& report, std::string& error);
};

}  // namespace lexiloop
