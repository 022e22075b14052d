#include "features/words/PlayerHistory.h"

#include <algorithm>

#include "platform/time/DateTime.h"
#include "platform/time/IClock.h"

namespace lexiloop {

PlayerHistory* PlayerHistory::Instance = nullptr;

namespace {
std::string Lower(std::string_view word) {
    std::string lower(word);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return lower;
}

std::int64_t FloorDiv(std::int64_t a, std::int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }
}  // namespace

PlayerHistory::PlayerHistory(Database& db, const IClock& clock) : store_(db), clock_(clock) {}

std::int64_t PlayerHistory::SecondsOf(const DateTime& local) {
    return FloorDiv(local.Ticks() - DateTime::UnixEpochTicks, TimeSpan::TicksPerSecond);
}

int PlayerHistory::DayOf(const DateTime& local) { return static_cast<int>(FloorDiv(SecondsOf(local), 86400)); }

void PlayerHistory::OnWordFound(std::string_view word, bool extra) {
    if (word.empty()) return;
    store_.AddWord(Lower(word), extra, SecondsOf(clock_.Now()));
    store_.AddToTotal(extra ? EXTRA_WORDS : WORDS, 1);
}

void PlayerHistory::OnLevelFinished(GameMode mode) {
    store_.AddLevel(DayOf(clock_.Now()), mode == GameMode::Daily);
    store_.AddToTotal(LEVELS, 1);
    if (onLevelRecorded) onLevelRecorded();
}

void PlayerHistory::OnHintUsed() { store_.AddToTotal(HINTS, 1); }
void PlayerHistory::OnDartUsed() { store_.AddToTotal(DARTS, 1); }

void PlayerHistory::OnCoinsEarned(int amount) {
    if (amount > 0) store_.AddToTotal(COINS, amount);
}

PlayerHistory::Summary PlayerHistory::Summarize() const {
    Summary s;
    const DateTime now = clock_.Now();
    s.today = DayOf(now);
    s.year = now.Year();
    s.month = now.Month();
    s.levelsPerDay.assign(CHART_DAYS, 0);
    const int firstOfMonth = DayOf(DateTime(s.year, s.month, 1));
    // Enough days back for the chart, the month and a streak of ten years.
    const int from = std::min(s.today - CHART_DAYS + 1, firstOfMonth) - 3700;
    const std::vector<PlayDay> days = store_.Days(from, s.today);
    for (const PlayDay& day : days) {
        const int back = s.today - day.day;
        if (back >= 0 && back < CHART_DAYS) s.levelsPerDay[static_cast<std::size_t>(CHART_DAYS - 1 - back)] = day.levels;
        if (day.dailyPuzzles > 0 && day.day >= firstOfMonth) s.dailyPuzzleDays.push_back(day.day - firstOfMonth + 1);
    }
    auto hasDaily = [&](int d) {
        return std::any_of(days.begin(), days.end(), [d](const PlayDay& p) { return p.day == d && p.dailyPuzzles > 0; });
    };
    int day = hasDaily(s.today) ? s.today : s.today - 1;
    while (hasDaily(day)) {
        ++s.dailyStreak;
        --day;
    }
    s.levels = store_.Total(LEVELS);
    s.words = store_.Total(WORDS);
    s.extraWords = store_.Total(EXTRA_WORDS);
    s.hints = store_.Total(HINTS);
    s.darts = store_.Total(DARTS);
    s.coins = store_.Total(COINS);
    s.collected = store_.WordCount();
    s.longestWord = store_.LongestWord();
    return s;
}

std::vector<CollectedWord> PlayerHistory::Collection(std::string_view prefix) const {
    return store_.Words(Lower(prefix));
}

}  // namespace lexiloop
