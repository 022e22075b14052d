#pragma once
// Draws the difficulty curve of the committed levels as a PNG: one panel a measure (wheel letters,
// board words, longest word, rarest word's rank), each with one line over the level number; the
// first 200 levels level by level beside all levels as means per level set.
#include <string>
#include <utility>
#include <vector>

namespace lexiloop {

struct LevelMeasures {
  int wheel = 0;
  int words = 0;
  int longest = 0;
  int rarestRank = 0;  // 0: a word the rank list does not hold
};

class CurveChart {
 public:
  // levels[i] is level i + 1; sets are the level sets' first and last levels. False (and a
  // message) when there is nothing to draw or the file cannot be written.
  static bool Write(const std::vector<LevelMeasures>& levels, const std::vector<std::pair<int, int>>& sets,
                    const std::string& pngPath, std::string& error);
};

}  // namespace lexiloop
