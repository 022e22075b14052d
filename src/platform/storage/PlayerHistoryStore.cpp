#include "platform/storage/PlayerHistoryStore.h"

#include "platform/Log.h"
#include "platform/storage/Database.h"

namespace lexiloop {

namespace {
constexpr const char* ADD_WORD =
    "INSERT INTO word_collection (word, times, first_found, seq, extra) "
    "VALUES (?1, 1, ?2, (SELECT COALESCE(MAX(seq), 0) + 1 FROM word_collection), ?3) "
    "ON CONFLICT (word) DO UPDATE SET times = times + 1";

bool Fail(const char* what) {
    Log::Error(std::string("[PlayerHistoryStore] Cannot ") + what);
    return false;
}
}  // namespace

bool PlayerHistoryStore::AddWord(std::string_view word, bool extra, std::int64_t localTime) {
    Database::RelaxedSync relaxed(db_);
    return db_.Run(ADD_WORD, word, localTime, extra ? 1 : 0) || Fail("store a found word");
}

std::vector<CollectedWord> PlayerHistoryStore::Words(std::string_view prefix) const {
    std::vector<CollectedWord> words;
    // A range on the key rather than LIKE, so no letter of the prefix is read as a pattern.
    const std::string lower(prefix);
    const std::string upper = lower + '\x7f';
    Statement st = db_.Query(
        "SELECT word, times, first_found, extra FROM word_collection WHERE word >= ?1 AND word < ?2 ORDER BY seq",
        lower, upper);
    while (st.Step()) words.push_back({st.GetText(0), st.GetInt(1), st.GetInt64(2), st.GetInt(3) != 0});
    return words;
}

int PlayerHistoryStore::WordCount() const {
    Statement st = db_.Query("SELECT COUNT(*) FROM word_collection");
    return st.Step() ? st.GetInt(0) : 0;
}

std::string PlayerHistoryStore::LongestWord() const {
    Statement st = db_.Query("SELECT word FROM word_collection ORDER BY length(word) DESC, seq LIMIT 1");
    return st.Step() ? st.GetText(0) : std::string();
}

bool PlayerHistoryStore::AddLevel(int day, bool dailyPuzzle) {
    Database::RelaxedSync relaxed(db_);
    return db_.Run("INSERT INTO play_days (day, levels, daily_puzzles) VALUES (?1, 1, ?2) "
                   "ON CONFLICT (day) DO UPDATE SET levels = levels + 1, daily_puzzles = daily_puzzles + ?2",
                   day, dailyPuzzle ? 1 : 0) ||
           Fail("store a finished level");
}

std::vector<PlayDay> PlayerHistoryStore::Days(int firstDay, int lastDay) const {
    std::vector<PlayDay> days;
    Statement st = db_.Query(
        "SELECT day, levels, daily_puzzles FROM play_days WHERE day BETWEEN ?1 AND ?2 ORDER BY day", firstDay,
        lastDay);
    while (st.Step()) days.push_back({st.GetInt(0), st.GetInt(1), st.GetInt(2)});
    return days;
}

bool PlayerHistoryStore::AddToTotal(std::string_view name, std::int64_t amount) {
    Database::RelaxedSync relaxed(db_);
    return db_.Run("INSERT INTO play_totals (name, value) VALUES (?1, ?2) "
                   "ON CONFLICT (name) DO UPDATE SET value = value + excluded.value",
                   name, amount) ||
           Fail("store a total");
}

std::int64_t PlayerHistoryStore::Total(std::string_view name) const {
    Statement st = db_.Query("SELECT value FROM play_totals WHERE name = ?1", name);
    return st.Step() ? st.GetInt64(0) : 0;
}

bool PlayerHistoryStore::MergeWords(const std::vector<CollectedWord>& words) {
    Database::Transaction transaction(db_);
    if (!transaction.IsActive()) return Fail("merge the word collection");
    for (const CollectedWord& w : words) {
        const bool ok = db_.Run(
            "INSERT INTO word_collection (word, times, first_found, seq, extra) "
            "VALUES (?1, ?2, ?3, (SELECT COALESCE(MAX(seq), 0) + 1 FROM word_collection), ?4) "
            "ON CONFLICT (word) DO UPDATE SET times = MAX(times, excluded.times), "
            "first_found = MIN(first_found, excluded.first_found)",
            w.word, w.times, w.firstFound, w.extra ? 1 : 0);
        if (!ok) return Fail("merge the word collection");
    }
    return transaction.Commit() || Fail("merge the word collection");
}

}  // namespace lexiloop
