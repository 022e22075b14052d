#pragma once
// The designed difficulty of every level: how many letters the wheel has, how many board words
// there are and how rare they may be, level by level. The generator builds to it and the content
// test holds the committed levels to it. Holds no state.
#include <utility>
#include <vector>

namespace lexiloop {

struct LevelPlan {
  int wheel = 0;       // letters on the wheel, and so the longest board word
  int words = 0;       // board words
  int commonRank = 0;  // every board word is among this many most frequent words...
  int rareWords = 0;   // ...but for at most this many,
  int rareRank = 0;    // which are among this many
  bool setStart = false;  // first level of its level set: easier than the set before's last
  bool setEnd = false;    // last level of its level set: the set's hardest
};

class DifficultyCurve {
 public:
  static constexpr int kProgressLevels = 6400;
  // Within a level set a level may be harder than the next one by at most this many points.
  static constexpr int kDropAllowance = 2;
  // Where the overall share of board-word uses must lie: this share among the 20,000 most
  // frequent words, and none beyond the 40,000.
  static constexpr double kMinShareWithin20k = 0.97;

  // Progress levels 1..6400.
  static LevelPlan Progress(int levelNo);
  // Every daily puzzle: a steady medium.
  static LevelPlan Daily();
  // The level sets' first and last levels, in order.
  static const std::vector<std::pair<int, int>>& LevelSets();

  // Rarity of a board word in steps of doubling rank: 0 within 5,000, 1 within 10,000, 2 within
  // 20,000, 3 within 40,000, 4 beyond (a rank of 0 means not in the list, so beyond).
  static int RankBand(int rank);
  // Points of difficulty: four a wheel letter past three, one a board word, and the rarest
  // word's band.
  static int Score(int wheel, int words, int rarestRank) { return 4 * (wheel - 3) + words + RankBand(rarestRank); }
};

}  // namespace lexiloop
