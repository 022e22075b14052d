#include "LevelGenerator.h"

#include <algorithm>
#include <climits>
#include <random>

namespace lexiloop {
namespace {

constexpr int kAttempts = 24;
// Rarer words a set's last fifth may try, one at a time, when the common ones do not fill it.
constexpr size_t kRareTries = 3;

// The seven-letter stretch has more levels than seven-letter wheels: two levels in five take a
// wheel that had a level before (with a new board) from the start, so the fresh wheels, which come
// ever rarer, last to the end instead of running out half way and handing over to the easiest.
bool ReusesWheel(int levelNo) { return levelNo > 2000 && levelNo % 5 < 2; }

// std::shuffle's draws differ between standard libraries; this one is the same everywhere.
void Shuffle(std::vector<std::string>& items, std::mt19937& rng) {
  for (size_t i = items.size(); i > 1; --i) std::swap(items[i - 1], items[rng() % i]);
}

// The base word, then the other candidates: shuffled, and on even attempts longest first so
// that long words get the first, easiest crossings.
std::vector<std::string> AttemptOrder(const std::vector<std::string>& candidates,
                                      const std::string& base, uint32_t seed, int attempt) {
  std::vector<std::string> rest;
  for (const auto& w : candidates)
    if (w != base) rest.push_back(w);
  // Attempts stay below 977, so neighbouring seeds do not overlap: seed 1 uses 977 to 1000, seed 2
  // starts at 1954.
  std::mt19937 rng(seed * 977u + static_cast<uint32_t>(attempt));
  Shuffle(rest, rng);
  // The stable sort keeps the shuffled order among words of equal length, so even attempts can
  // still differ from one another.
  if (attempt % 2 == 0)
    std::stable_sort(rest.begin(), rest.end(),
                     [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
  rest.insert(rest.begin(), base);
  return rest;
}

std::string BoardKey(std::vector<std::string> words) {
  // Sorting makes the key independent of placement order, so the same words arranged differently
  // count as the same board.
  std::sort(words.begin(), words.end());
  std::string key;
  for (const auto& w : words) key += w + ",";
  return key;
}

}  // namespace

LevelGenerator::LevelGenerator(const WordLists& words, const WordRanks& ranks) : words_(words), ranks_(ranks) {}

int LevelGenerator::ContentHash(const GeneratedLevel& level, uint32_t salt) {
  std::string text;
  for (const auto& w : level.words)
    text += w.word + ":" + std::to_string(w.x) + "," + std::to_string(w.y) + "," +
            std::to_string(w.direction) + ";";
  text += "|";
  for (const auto& w : level.otherWords) text += w + ",";
  // The level number is not hashed, so the id follows the content alone; a salt changes it only
  // after a clash.
  if (salt) text += "#" + std::to_string(salt);
  uint32_t h = 2166136261u;
  for (unsigned char c : text) h = (h ^ c) * 16777619u;
  int id = static_cast<int>(h & 0x7fffffffu);
  return id == 0 ? 1 : id;
}

int LevelGenerator::Score(const GeneratedLevel& level, const WordRanks& ranks) {
  size_t longest = 0;
  int rarest = 1;
  for (const auto& w : level.words) {
    longest = std::max(longest, w.word.size());
    const int r = ranks.Rank(w.word);
    if (rarest > 0) rarest = r == 0 ? 0 : std::max(rarest, r);
  }
  return DifficultyCurve::Score(static_cast<int>(longest), static_cast<int>(level.words.size()), rarest);
}

LevelGenerator::Pool& LevelGenerator::PoolFor(int wheel) {
  auto it = pools_.find(wheel);
  if (it != pools_.end()) return it->second;
  Pool pool;
  for (const auto& key : words_.CommonKeys(static_cast<size_t>(wheel))) {
    Wheel w;
    w.key = key;
    w.baseRank = INT_MAX;
    for (const auto& word : words_.CommonWordsFrom(key)) {
      const int r = ranks_.Rank(word);
      if (r <= 0) continue;  // a board word always has a rank; kept safe for other word tests
      w.ranks.push_back(r);
      if (word.size() == key.size()) w.baseRank = std::min(w.baseRank, r);
    }
    if (w.baseRank == INT_MAX) continue;
    std::sort(w.ranks.begin(), w.ranks.end());
    pool.wheels.push_back(std::move(w));
  }
  // The wheels whose own word a player knows best come first.
  std::stable_sort(pool.wheels.begin(), pool.wheels.end(),
                   [](const Wheel& a, const Wheel& b) { return a.baseRank < b.baseRank; });
  return pools_.emplace(wheel, std::move(pool)).first->second;
}

std::vector<std::string> LevelGenerator::CandidateWords(const std::string& key, uint32_t seed) const {
  auto candidates = words_.CommonWordsFrom(key);
  if (candidates.empty() || candidates.front().size() != key.size()) return {};
  return AttemptOrder(candidates, candidates.front(), seed, 0);
}

// A cheap look at the wheel's word ranks before any layout is tried.
bool LevelGenerator::Fits(const Wheel& wheel, const LevelPlan& plan, const Window& window) const {
  if (plan.words >= wheel.failedWords || wheel.baseRank > plan.commonRank) return false;
  const auto common = static_cast<int>(
      std::upper_bound(wheel.ranks.begin(), wheel.ranks.end(), plan.commonRank) - wheel.ranks.begin());
  int rare = 0;
  if (plan.rareWords > 0)
    rare = static_cast<int>(std::upper_bound(wheel.ranks.begin(), wheel.ranks.end(), plan.rareRank) -
                            wheel.ranks.begin()) - common;
  const int allowed = common + std::min(rare, plan.rareWords);
  if (allowed < plan.words) return false;
  const int base = DifficultyCurve::Score(plan.wheel, plan.words, 1) - DifficultyCurve::RankBand(1);
  const int easiest = base + DifficultyCurve::RankBand(wheel.ranks[static_cast<size_t>(plan.words - 1)]);
  const int hardest = base + DifficultyCurve::RankBand(wheel.ranks[static_cast<size_t>(allowed - 1)]);
  return easiest <= window.high && hardest >= window.low;
}

bool LevelGenerator::BuildLevel(Wheel& wheel, const LevelPlan& plan, const Window& window, uint32_t seed,
                                GeneratedLevel& level) {
  const std::string& key = wheel.key;
  std::vector<std::string> common, rare, full;
  for (const auto& w : words_.CommonWordsFrom(key)) {
    const int r = ranks_.Rank(w);
    if (r > 0 && r <= plan.commonRank) {
      common.push_back(w);
      if (w.size() == key.size()) full.push_back(w);
    } else if (r > 0 && plan.rareWords > 0 && r <= plan.rareRank) {
      rare.push_back(w);
    }
  }
  if (full.empty()) return false;
  std::stable_sort(rare.begin(), rare.end(),
                   [&](const std::string& a, const std::string& b) { return ranks_.Rank(a) < ranks_.Rank(b); });
  // The common words alone first; then each of the commonest rarer words in turn beside them.
  std::vector<std::vector<std::string>> variants{common};
  for (size_t i = 0; i < rare.size() && i < kRareTries; ++i) {
    variants.push_back(common);
    variants.back().push_back(rare[i]);
  }

  bool found = false, filled = false;
  std::vector<PlacedWord> best;
  std::string bestBoard;
  int bestScore = 0;
  for (const auto& candidates : variants) {
    if (static_cast<int>(candidates.size()) < plan.words) continue;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
      const std::string& base = full[(seed + static_cast<uint32_t>(attempt)) % full.size()];
      CrosswordLayout layout(kMaxBoardSide, kMaxBoardSide);
      layout.PlaceAll(AttemptOrder(candidates, base, seed, attempt), static_cast<size_t>(plan.words));
      if (layout.WordCount() != plan.words) continue;
      filled = true;
      auto placed = layout.Words();
      std::vector<std::string> board;
      int bands = 0, rarest = 1;
      for (const auto& p : placed) {
        board.push_back(p.word);
        const int r = ranks_.Rank(p.word);
        bands += DifficultyCurve::RankBand(r);
        rarest = std::max(rarest, r);
      }
      const int points = DifficultyCurve::Score(plan.wheel, plan.words, rarest);
      if (points < window.low || points > window.high) continue;
      std::string boardKey = BoardKey(board);
      if (usedBoards_.count(boardKey)) continue;
      // Compact boards with many crossings, of the commonest words.
      int score = layout.Width() * layout.Height() - 4 * layout.Crossings() + 2 * bands;
      if (!found || score < bestScore) {
        found = true, best = placed, bestBoard = boardKey, bestScore = score;
      }
    }
    if (found) break;
  }
  if (!found) {
    if (!filled) wheel.failedWords = std::min(wheel.failedWords, plan.words);
    return false;
  }
  usedBoards_.insert(bestBoard);
  level.words = best;
  level.otherWords.clear();
  auto all = words_.AllWordsFrom(key);
  std::sort(all.begin(), all.end(), [](const std::string& a, const std::string& b) {
    return a.size() != b.size() ? a.size() < b.size() : a < b;
  });
  for (const auto& w : all) {
    bool onBoard = std::any_of(best.begin(), best.end(), [&](const PlacedWord& p) { return p.word == w; });
    if (!onBoard) level.otherWords.push_back(w);
  }
  return true;
}

bool LevelGenerator::NextLevel(const LevelPlan& plan, const Window& window, uint32_t seed, bool reuseFirst,
                               GeneratedLevel& level) {
  Pool& pool = PoolFor(plan.wheel);
  auto& wheels = pool.wheels;
  auto fresh = [&] {
    while (pool.firstUnused < wheels.size() && wheels[pool.firstUnused].used) ++pool.firstUnused;
    for (size_t i = pool.firstUnused; i < wheels.size(); ++i) {
      Wheel& w = wheels[i];
      if (w.used || !Fits(w, plan, window)) continue;
      if (BuildLevel(w, plan, window, seed, level)) {
        w.used = true;
        return true;
      }
    }
    return false;
  };
  // A wheel that has had its level already, with a new board: the one used longest ago first.
  auto again = [&] {
    for (size_t k = 0; k < wheels.size(); ++k) {
      const size_t i = (pool.reuseNext + k) % wheels.size();
      Wheel& w = wheels[i];
      if (!w.used || !Fits(w, plan, window)) continue;
      if (BuildLevel(w, plan, window, seed, level)) {
        pool.reuseNext = i + 1;
        return true;
      }
    }
    return false;
  };
  return reuseFirst ? again() || fresh() : fresh() || again();
}

void LevelGenerator::AssignId(GeneratedLevel& level) {
  uint32_t salt = 0;
  int id = ContentHash(level, salt);
  while (usedIds_.count(id)) id = ContentHash(level, ++salt);
  usedIds_.insert(id);
  level.levelId = id;
}

bool LevelGenerator::Generate(std::vector<GeneratedLevel>& progress,
                              std::vector<GeneratedLevel>& daily, std::string& error) {
  progress.clear();
  daily.clear();
  int previous = 0, setHardest = 0;
  for (int no = 1; no <= kProgressLevels; ++no) {
    const LevelPlan plan = DifficultyCurve::Progress(no);
    // A set's first level is easier than the last one before it; inside a set no level is harder
    // than the next by more than the allowance; a set's last level is its hardest.
    Window window{INT_MIN, INT_MAX};
    if (no > 1 && plan.setStart) window.high = previous - 1;
    if (no > 1 && !plan.setStart) window.low = previous - DifficultyCurve::kDropAllowance;
    if (plan.setEnd && !plan.setStart) window.low = std::max(window.low, setHardest);
    GeneratedLevel level;
    if (!NextLevel(plan, window, static_cast<uint32_t>(no), ReusesWheel(no), level)) {
      error = "word lists ran out at progress level " + std::to_string(no);
      return false;
    }
    level.levelNo = no;
    AssignId(level);
    previous = Score(level, ranks_);
    setHardest = plan.setStart ? previous : std::max(setHardest, previous);
    progress.push_back(std::move(level));
  }
  const LevelPlan plan = DifficultyCurve::Daily();
  for (int no = 1; no <= kDailyLevels; ++no) {
    GeneratedLevel level;
    if (!NextLevel(plan, Window{INT_MIN, INT_MAX}, 100000u + static_cast<uint32_t>(no), false, level)) {
      error = "word lists ran out at daily puzzle " + std::to_string(no);
      return false;
    }
    level.levelNo = no;
    AssignId(level);
    daily.push_back(std::move(level));
  }
  return true;
}

}  // namespace lexiloop
