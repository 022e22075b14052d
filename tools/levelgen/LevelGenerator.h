#pragma once
// Builds the progress levels and the daily puzzles from the word lists, following the
// difficulty ramp. Owns the record of used wheels and board-word sets that keeps levels distinct.
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "CrosswordLayout.h"
#include "WordLists.h"

namespace lexiloop {

struct GeneratedLevel {
  int levelId = 0;
  int levelNo = 0;
  std::vector<PlacedWord> words;
  std::vector<std::string> otherWords;
};

// A stretch of progress levels with the same kind of wheel and a growing number of board words.
struct LevelBand {
  int firstLevel, lastLevel;
  int wheelMin, wheelMax;
  int wordsMin, wordsMax;
};

class LevelGenerator {
 public:
  static constexpr int kMaxBoardSide = 10;
  static constexpr int kProgressLevels = 6400;
  static constexpr int kDailyLevels = 44;

  explicit LevelGenerator(const WordLists& words);

  static const std::vector<LevelBand>& Bands();
  // FNV-1a of the level's words, positions, directions and extra words, kept to 31 bits, never 0.
  static int ContentHash(const GeneratedLevel& level, uint32_t salt);

  // Progress levels 1..6400 first, then daily puzzles 1..44 (which avoid the progress wheels
  // while unused ones remain). False with a message if the lists cannot fill a level.
  bool Generate(std::vector<GeneratedLevel>& progress, std::vector<GeneratedLevel>& daily,
                std::string& error);

  // The words a level with this wheel would consider, in the order the first attempt tries them
  // (the whole wheel first); used for the layout comparison.
  std::vector<std::string> CandidateWords(const std::string& key, uint32_t seed) const;

 private:
  struct Pool {
    std::vector<std::string> keys;  // easiest first
    size_t next = 0;
    bool reusing = false;
  };
  Pool& PoolFor(int wheel);
  bool BuildLevel(const std::string& key, int wordCount, uint32_t seed, GeneratedLevel& level);
  bool NextLevel(int wheel, int wordCount, uint32_t seed, GeneratedLevel& level);
  void AssignId(GeneratedLevel& level);

  const WordLists& words_;
  std::map<int, Pool> pools_;
  std::set<std::string> usedKeys_;
  std::set<std::string> usedBoards_;
  std::set<int> usedIds_;
};

}  // namespace lexiloop
