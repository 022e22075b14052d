#pragma once
// The profile database's main file as it was before SQLite read the journal beside it. A start
// that finds a journal (after a crash, or one laid there from elsewhere) keeps this copy before
// the database is opened; should the journal turn out older than the main file, the copy still
// holds the newer game after the journal has been written into the database.
#include <filesystem>
#include <optional>
#include <string>

namespace lexiloop {

class JournalCopy {
public:
    explicit JournalCopy(const std::filesystem::path& databaseFile);

    // Before the database is opened: copies its main file when a non-empty -wal lies beside it. A
    // copy already there (still waiting for the player's choice) is kept instead.
    // True when this call made the copy.
    bool KeepIfJournal();
    bool Exists() const;
    // The value of a cloud node in the copy, read without any journal; nothing when it is absent
    // or cannot be read.
    std::optional<std::string> ReadNode(const std::string& node) const;
    void Discard();
    const std::filesystem::path& File() const { return file_; }

private:
    std::filesystem::path database_;
    std::filesystem::path file_;
};

}  // namespace lexiloop
