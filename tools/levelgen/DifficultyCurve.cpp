#include "DifficultyCurve.h"

#include <algorithm>
#include <cmath>

#include "ChapterCatalogue.h"

namespace lexiloop {
namespace {

// a at level `from`, b at level `to`, straight in between, held outside.
double Between(int n, int from, int to, double a, double b) {
  if (n <= from) return a;
  if (n >= to) return b;
  return a + (b - a) * static_cast<double>(n - from) / static_cast<double>(to - from);
}

int Round(double v) { return static_cast<int>(std::floor(v + 0.5)); }

// The wheel of an ordinary level and its board-word range, by stretch of the game: three letters
// to teach, then four, five, six and seven, each stretch starting with fewer words than it ends.
struct Stretch {
  int wheel;
  double wordsLow, wordsHigh;  // at the stretch's first level; the range rises by one over it
};

Stretch StretchOf(int n) {
  if (n <= 2) return {3, 2, 3};
  if (n <= 40) return {4, 3, 4};
  if (n <= 500) return {5, Between(n, 41, 500, 4, 5), Between(n, 41, 500, 5, 6)};
  if (n <= 2000) return {6, Between(n, 501, 2000, 5, 6), Between(n, 501, 2000, 7, 8)};
  return {7, Between(n, 2001, 6400, 6, 8), Between(n, 2001, 6400, 8, 10)};
}

}  // namespace

const std::vector<std::pair<int, int>>& DifficultyCurve::LevelSets() {
  static const std::vector<std::pair<int, int>> sets = ChapterCatalogue::LevelSetRanges();
  return sets;
}

LevelPlan DifficultyCurve::Progress(int n) {
  LevelPlan plan;
  const auto& sets = LevelSets();
  auto set = std::find_if(sets.begin(), sets.end(), [n](const auto& s) { return n >= s.first && n <= s.second; });
  const int first = set == sets.end() ? n : set->first, last = set == sets.end() ? n : set->second;
  plan.setStart = n == first;
  plan.setEnd = n == last;
  const double t = last > first ? static_cast<double>(n - first) / static_cast<double>(last - first) : 1.0;

  const Stretch s = StretchOf(n);
  plan.wheel = s.wheel;
  if (n <= 2) {
    plan.words = n == 1 ? 2 : 3;  // the first two levels teach: two words, then three
  } else {
    plan.words = Round(s.wordsLow + t * (s.wordsHigh - s.wordsLow));
  }
  // From the second set on, each set ends on a wheel with one letter more and a word more than
  // the set's ordinary levels reach: its hardest level, after which the next set starts easy.
  if (plan.setEnd && n >= 20) {
    plan.wheel = std::min(s.wheel + 1, 8);
    plan.words = std::min(Round(s.wordsHigh) + 1, 10);
  }

  // Familiar words first: the 5,000 most frequent while a player learns, the 10,000 up to level
  // 500, then up to the 15,000 by level 2,000 and the 20,000 by the last level.
  plan.commonRank = n <= 40    ? 5000
                    : n <= 500 ? 10000
                    : n <= 2000 ? Round(Between(n, 500, 2000, 10000, 15000))
                                : Round(Between(n, 2000, kProgressLevels, 15000, 20000));
  // From level 1,001, the last fifth of a set may hold one rarer word, up to the 25,000 most
  // frequent at first and the 40,000 by the last level.
  if (n >= 1001 && t >= 0.8) {
    plan.rareWords = 1;
    plan.rareRank = Round(Between(n, 1001, kProgressLevels, 25000, 40000));
  }
  return plan;
}

LevelPlan DifficultyCurve::Daily() {
  LevelPlan plan;
  plan.wheel = 6;
  plan.words = 6;
  plan.commonRank = 10000;
  return plan;
}

int DifficultyCurve::RankBand(int rank) {
  if (rank <= 0) return 4;
  if (rank <= 5000) return 0;
  if (rank <= 10000) return 1;
  if (rank <= 20000) return 2;
  if (rank <= 40000) return 3;
  return 4;
}

}  // namespace lexiloop
