#pragma once
// A small file beside the profile database holding the level the last save reached and whose it
// was. It lives outside the database on purpose: whatever rolls the database back (an older
// journal laid beside it, a copy put back from a backup) leaves this file as it was, so the
// start-up can see that the stored game is behind what the player had reached.
#include <filesystem>
#include <optional>
#include <string>

namespace lexiloop {

class ProgressRecord {
public:
    struct Entry {
        std::string userId;
        int level = 0;
    };

    // The record of the profile whose database is `databaseFile`.
    explicit ProgressRecord(const std::filesystem::path& databaseFile);

    // Nothing when there is no record yet or it cannot be read.
    std::optional<Entry> Read() const;
    // Replaced through a temporary file and a rename; a write that would change nothing is skipped.
    bool Write(const std::string& userId, int level);
    const std::filesystem::path& File() const { return file_; }

private:
    std::filesystem::path file_;
    std::optional<Entry> written_;
};

}  // namespace lexiloop
