#pragma once
// Builds the progress levels and the daily puzzles from the word lists, following the designed
// difficulty curve. Owns the record of used wheels and board-word sets that keeps levels distinct.
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "CrosswordLayout.h"
#include "DifficultyCurve.h"
#include "WordLists.h"
#include "WordRanks.h"

namespace lexiloop {

struct GeneratedLevel {
  int levelId = 0;
  int levelNo = 0;
  std::vector<PlacedWord> words;
  std::vector<std::string> otherWords;
};

class LevelGenerator {
 public:
  static constexpr int kMaxBoardSide = 10;
  static constexpr int kProgressLevels = DifficultyCurve::kProgressLevels;
  static constexpr int kDailyLevels = 44;

  LevelGenerator(const WordLists& words, const WordRanks& ranks);

  // FNV-1a of the level's words, positions, directions and extra words, kept to 31 bits, never 0.
  static int ContentHash(const GeneratedLevel& level, uint32_t salt);
  // The level's difficulty points (DifficultyCurve::Score) by these ranks.
  static int Score(const GeneratedLevel& level, const WordRanks& ranks);

  // Progress levels 1..6400 first, then daily puzzles 1..44 (which avoid the progress wheels
  // while unused ones remain). False with a message if the lists cannot fill a level.
  bool Generate(std::vector<GeneratedLevel>& progress, std::vector<GeneratedLevel>& daily,
                std::string& error);

  // The words a level with this wheel would consider, in the order the first attempt tries them
  // (the whole wheel first); used for the layout comparison.
  std::vector<std::string> CandidateWords(const std::string& key, uint32_t seed) const;

 private:
  struct Wheel {
    std::string key;
    int baseRank = 0;        // rank of the commonest word that uses every letter
    std::vector<int> ranks;  // ranks of every board word it spells, commonest first
    bool used = false;
    int failedWords = 1000;  // a layout of this many words (or more) did not fit
  };
  struct Pool {
    std::vector<Wheel> wheels;  // most familiar wheel word first
    size_t firstUnused = 0;
    size_t reuseNext = 0;
  };
  // The difficulty points a level may have: at least `low`, at most `high`.
  struct Window {
    int low, high;
  };
  Pool& PoolFor(int wheel);
  bool Fits(const Wheel& wheel, const LevelPlan& plan, const Window& window) const;
  bool BuildLevel(Wheel& wheel, const LevelPlan& plan, const Window& window, uint32_t seed,
                  GeneratedLevel& level);
  // A level with a fresh wheel, or one that had a level before; `reuseFirst` tries the second first.
  bool NextLevel(const LevelPlan& plan, const Window& window, uint32_t seed, bool reuseFirst, GeneratedLevel& level);
  void AssignId(GeneratedLevel& level);

  const WordLists& words_;
  const WordRanks& ranks_;
  std::map<int, Pool> pools_;
  std::set<std::string> usedBoards_;
  std::set<int> usedIds_;
};

}  // namespace lexiloop
