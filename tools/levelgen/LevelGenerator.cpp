/*
 * Walks the bands of the ramp, then the daily puzzles, asking for one level at a time. A request
 * takes the next wheel from the pool of its size, tries many word orders on fresh boards and keeps
 * the best-scoring layout whose word set is still unused. Pool positions and the sets of used
 * boards and ids carry over between requests, so a level depends on those built before it and
 * reordering requests changes the output. Random draws are seeded from level numbers, which makes
 * runs over the same lists repeatable.
 */
#include "LevelGenerator.h"

#include <algorithm>
#include <random>

namespace lexiloop {
namespace {

constexpr int kAttempts = 24;

// Letters by how often English uses them: wheels of common letters come first in the ramp.
double Rarity(const std::string& key) {
  // A letter's position is its weight, so "aet" scores (2 + 0 + 1) / 3 = 1. Keys must hold only a
  // to z: find returns the huge npos for other characters.
  static const std::string order = "etaoinshrdlcumwfgypbvkjxqz";
  double sum = 0;
  for (char c : key) sum += static_cast<double>(order.find(c));
  return sum / static_cast<double>(key.size());
}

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

LevelGenerator::LevelGenerator(const WordLists& words) : words_(words) {}

const std::vector<LevelBand>& LevelGenerator::Bands() {
  // Bands must start at level 1 and follow one another without gaps, because the statistics slice
  // the progress list by these numbers.
  static const std::vector<LevelBand> bands{
      {1, 1, 3, 3, 2, 2},          {2, 2, 3, 3, 3, 3},          {3, 10, 4, 4, 3, 3},
      {11, 40, 4, 4, 3, 4},        {41, 150, 5, 5, 4, 5},       {151, 500, 5, 5, 5, 6},
      {501, 1200, 6, 6, 5, 7},     {1201, 2500, 6, 6, 6, 8},    {2501, 4000, 7, 7, 7, 9},
      {4001, 5400, 7, 7, 8, 10},   {5401, 6400, 7, 8, 8, 10},
  };
  return bands;
}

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

LevelGenerator::Pool& LevelGenerator::PoolFor(int wheel) {
  auto it = pools_.find(wheel);
  if (it != pools_.end()) return it->second;
  Pool pool;
  pool.keys = words_.CommonKeys(static_cast<size_t>(wheel));
  // Ties keep the alphabetical order that CommonKeys returns, so the ramp does not vary between
  // runs.
  std::stable_sort(pool.keys.begin(), pool.keys.end(), [](const std::string& a, const std::string& b) {
    return Rarity(a) < Rarity(b);
  });
  return pools_.emplace(wheel, std::move(pool)).first->second;
}

std::vector<std::string> LevelGenerator::CandidateWords(const std::string& key, uint32_t seed) const {
  auto candidates = words_.CommonWordsFrom(key);
  if (candidates.empty() || candidates.front().size() != key.size()) return {};
  return AttemptOrder(candidates, candidates.front(), seed, 0);
}

bool LevelGenerator::BuildLevel(const std::string& key, int wordCount, uint32_t seed,
                                GeneratedLevel& level) {
  auto candidates = words_.CommonWordsFrom(key);
  if (static_cast<int>(candidates.size()) < wordCount) return false;
  std::vector<std::string> full;
  for (const auto& w : candidates)
    if (w.size() == key.size()) full.push_back(w);
  if (full.empty()) return false;

  bool found = false;
  std::vector<PlacedWord> best;
  std::string bestBoard;
  int bestScore = 0;
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    // Rotates through the words that use the whole wheel: with seed 7 and two such words, attempt
    // 0 starts from index 1 and attempt 1 from index 0.
    const std::string& base = full[(seed + static_cast<uint32_t>(attempt)) % full.size()];
    CrosswordLayout layout(kMaxBoardSide, kMaxBoardSide);
    layout.PlaceAll(AttemptOrder(candidates, base, seed, attempt), static_cast<size_t>(wordCount));
    if (layout.WordCount() != wordCount) continue;
    auto placed = layout.Words();
    std::vector<std::string> board;
    for (const auto& p : placed) board.push_back(p.word);
    std::string boardKey = BoardKey(board);
    if (usedBoards_.count(boardKey)) continue;
    // Lower is better, and a crossing is worth four cells: 5 x 4 with 3 crossings scores 8 and
    // beats 4 x 4 with 1 crossing at 12. On a tie the earlier attempt stays.
    int score = layout.Width() * layout.Height() - 4 * layout.Crossings();
    if (!found || score < bestScore) {
      found = true, best = placed, bestBoard = boardKey, bestScore = score;
    }
  }
  if (!found) return false;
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

bool LevelGenerator::NextLevel(int wheel, int wordCount, uint32_t seed, GeneratedLevel& level) {
  Pool& pool = PoolFor(wheel);
  for (;;) {
    while (pool.next < pool.keys.size()) {
      // The position moves on even when the build fails, so a wheel that cannot carry this word
      // count is passed over for the rest of the pass.
      const std::string& key = pool.keys[pool.next++];
      if (!pool.reusing && usedKeys_.count(key)) continue;
      if (BuildLevel(key, wordCount, seed, level)) {
        usedKeys_.insert(key);
        return true;
      }
    }
    // The second pass is the last, so a wheel yields at most two levels.
    if (pool.reusing) return false;
    // Every wheel of this size has had its level: go round again with new boards.
    pool.reusing = true;
    pool.next = 0;
  }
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
  for (const auto& band : Bands()) {
    const int span = band.lastLevel - band.firstLevel + 1;
    for (int no = band.firstLevel; no <= band.lastLevel; ++no) {
      int step = no - band.firstLevel;
      // Splits the band into equal stretches per word count: for levels 11 to 40 with 3 to 4
      // words, steps 0 to 14 give 3 and steps 15 to 29 give 4. As step stays below span, wordsMax
      // is not exceeded.
      int count = band.wordsMin + (band.wordsMax - band.wordsMin + 1) * step / span;
      int wheel = band.wheelMax > band.wheelMin && no % 3 == 0 ? band.wheelMax : band.wheelMin;
      GeneratedLevel level;
      if (!NextLevel(wheel, count, static_cast<uint32_t>(no), level)) {
        error = "word lists ran out at progress level " + std::to_string(no);
        return false;
      }
      level.levelNo = no;
      AssignId(level);
      progress.push_back(std::move(level));
    }
  }
  for (int no = 1; no <= kDailyLevels; ++no) {
    // Wheel sizes cycle 5, 6, 7, and the board gets as many words as the wheel has letters.
    int wheel = 5 + (no - 1) % 3;
    GeneratedLevel level;
    if (!NextLevel(wheel, wheel, 100000u + static_cast<uint32_t>(no), level)) {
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
