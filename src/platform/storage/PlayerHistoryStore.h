#pragma once
// The player's history that is not the saved game, in its own tables of the profile database:
// the word collection (every word found, how often, when first, in the order of first finds),
// the levels finished on each local day and running totals. Each change is one small statement
// that does not wait for the disk (losing the last one in a power cut costs little), so a found
// word never slows a frame or a save. Borrows the database.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace lexiloop {

class Database;

struct CollectedWord {
    std::string word;
    int times = 0;
    std::int64_t firstFound = 0;  // local wall-clock seconds since 1970
    bool extra = false;           // first found as an extra word
};

struct PlayDay {
    int day = 0;  // local days since 1970-01-01
    int levels = 0;
    int dailyPuzzles = 0;
};

class PlayerHistoryStore {
public:
    explicit PlayerHistoryStore(Database& db) : db_(db) {}

    // One more find of the word; the first find keeps its time and place in the order.
    bool AddWord(std::string_view word, bool extra, std::int64_t localTime);
    // The words that start with `prefix` (all for an empty one), in the order first found.
    std::vector<CollectedWord> Words(std::string_view prefix = {}) const;
    int WordCount() const;
    // The longest word found, the earliest of equal length; empty when none.
    std::string LongestWord() const;

    bool AddLevel(int day, bool dailyPuzzle);
    // The days from `firstDay` to `lastDay` with a finished level, oldest first.
    std::vector<PlayDay> Days(int firstDay, int lastDay) const;

    bool AddToTotal(std::string_view name, std::int64_t amount);
    std::int64_t Total(std::string_view name) const;

    // Merges another device's collection in: a word new here joins at the end with its time; a
    // word both have keeps the earlier first find and the higher count, so merging the same
    // collection twice changes nothing. One transaction.
    bool MergeWords(const std::vector<CollectedWord>& words);

private:
    Database& db_;
};

}  // namespace lexiloop
