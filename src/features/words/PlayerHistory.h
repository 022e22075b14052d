#pragma once
// What the player has done, kept beside the saved game: gameplay reports each found word,
// finished level, hint, dart and coins earned; the word collection and the statistics screen
// read it back. Owns the history tables' store; borrows the database and the clock.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/flow/GameMode.h"
#include "platform/storage/PlayerHistoryStore.h"

namespace lexiloop {

class Database;
class DateTime;
class IClock;

class PlayerHistory {
public:
    static PlayerHistory* Instance;
    static constexpr int CHART_DAYS = 30;

    // The names of the running totals.
    static constexpr const char* LEVELS = "levels";
    static constexpr const char* WORDS = "words";
    static constexpr const char* EXTRA_WORDS = "extraWords";
    static constexpr const char* HINTS = "hints";
    static constexpr const char* DARTS = "darts";
    static constexpr const char* COINS = "coinsEarned";

    PlayerHistory(Database& db, const IClock& clock);
    PlayerHistory(const PlayerHistory&) = delete;
    PlayerHistory& operator=(const PlayerHistory&) = delete;

    void OnWordFound(std::string_view word, bool extra);
    void OnLevelFinished(GameMode mode);
    void OnHintUsed();
    void OnDartUsed();
    void OnCoinsEarned(int amount);
    // Told after each finished level is recorded (the collection then goes to the cloud).
    std::function<void()> onLevelRecorded;

    // What the statistics screen shows, as of the clock's today.
    struct Summary {
        int today = 0;                 // local days since 1970-01-01
        std::vector<int> levelsPerDay;  // CHART_DAYS values, the oldest first, today last
        // This month's days (1-based) with a finished daily puzzle, and the year and month.
        int year = 0, month = 0;
        std::vector<int> dailyPuzzleDays;
        // Days in a row up to today (or up to yesterday while today's is still open) with a
        // finished daily puzzle.
        int dailyStreak = 0;
        std::int64_t levels = 0, words = 0, extraWords = 0, hints = 0, darts = 0, coins = 0;
        int collected = 0;  // distinct words in the collection
        std::string longestWord;
        bool Empty() const { return levels == 0 && words == 0 && extraWords == 0; }
    };
    Summary Summarize() const;

    // The collection, in the order first found; only words starting with `prefix` (any case).
    std::vector<CollectedWord> Collection(std::string_view prefix = {}) const;
    PlayerHistoryStore& store() { return store_; }

    static int DayOf(const DateTime& local);
    static std::int64_t SecondsOf(const DateTime& local);

private:
    PlayerHistoryStore store_;
    const IClock& clock_;
};

}  // namespace lexiloop
