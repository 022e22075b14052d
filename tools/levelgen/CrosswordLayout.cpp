#include "CrosswordLayout.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <limits>
#include <random>
#include <set>
#include <tuple>

namespace lexiloop {

CrosswordLayout::CrosswordLayout(int maxWidth, int maxHeight)
    : maxWidth_(std::clamp(maxWidth, 1, 40)),
      maxHeight_(std::clamp(maxHeight, 1, 40)),
      size_(2 * std::max(maxWidth_, maxHeight_) + 4),
      cells_(static_cast<size_t>(size_ * size_), 0),
      dirs_(static_cast<size_t>(size_ * size_), 0),
      rows_(static_cast<size_t>(size_)),
      cols_(static_cast<size_t>(size_)) {}

namespace {

// Bits from..to (inclusive) of a line, split into its two words.
inline std::uint64_t Bits(int from, int to, int base) {
  const int a = std::max(from - base, 0), b = std::min(to - base, 63);
  if (a > b) return 0;
  const std::uint64_t upTo = b == 63 ? ~std::uint64_t{0} : (std::uint64_t{1} << (b + 1)) - 1;
  return upTo & ~((std::uint64_t{1} << a) - 1);
}

}  // namespace

// Outside the grid reads as empty, so callers can look at neighbours without testing bounds.
char CrosswordLayout::At(int row, int col) const {
  if (row < 0 || col < 0 || row >= size_ || col >= size_) return 0;
  return cells_[static_cast<size_t>(row * size_ + col)];
}

int CrosswordLayout::Check(const std::string& word, const Start& s) const {
  const int n = static_cast<int>(word.size());
  const int dr = s.vertical ? 1 : 0, dc = s.vertical ? 0 : 1;
  const int endRow = s.row + dr * (n - 1), endCol = s.col + dc * (n - 1);
  if (s.row < 1 || s.col < 1 || endRow >= size_ - 1 || endCol >= size_ - 1) return -1;
  if (!words_.empty()) {
    int width = std::max(maxCol_, endCol) - std::min(minCol_, s.col) + 1;
    int height = std::max(maxRow_, endRow) - std::min(minRow_, s.row) + 1;
    if (width > maxWidth_ || height > maxHeight_) return -1;
  } else if (n > (s.vertical ? maxHeight_ : maxWidth_)) {
    return -1;
  }
  // Inside the margin checked above, every neighbour below is on the grid. Along the word's
  // line: its ends must be free, a new letter must have free cells on both sides, and a filled
  // cell must hold the word's letter and not already be part of a word in this direction.
  const std::vector<Line>& lines = s.vertical ? cols_ : rows_;
  const int line = s.vertical ? s.col : s.row;
  const int from = s.vertical ? s.row : s.col, to = from + n - 1;
  const Line& filled = lines[static_cast<size_t>(line)];
  if (filled.Test(from - 1) || filled.Test(to + 1)) return -1;
  const Line& before = lines[static_cast<size_t>(line - 1)];
  const Line& after = lines[static_cast<size_t>(line + 1)];
  const std::uint64_t spanLo = Bits(from, to, 0), spanHi = Bits(from, to, 64);
  const std::uint64_t crossLo = filled.lo & spanLo, crossHi = filled.hi & spanHi;
  if (((before.lo | after.lo) & spanLo & ~crossLo) || ((before.hi | after.hi) & spanHi & ~crossHi)) return -1;
  int crossings = 0;
  const unsigned char own = s.vertical ? 2 : 1;
  for (int half = 0; half < 2; ++half) {
    for (std::uint64_t bits = half ? crossHi : crossLo; bits; bits &= bits - 1, ++crossings) {
      const int along = half * 64 + std::countr_zero(bits);
      const int r = s.vertical ? along : s.row, c = s.vertical ? s.col : along;
      const size_t at = static_cast<size_t>(r * size_ + c);
      if (cells_[at] != word[static_cast<size_t>(along - from)] || (dirs_[at] & own)) return -1;
    }
  }
  if (!words_.empty() && crossings == 0) return -1;
  if (crossings == n) return -1;  // wholly made of crossings: it would add no tile
  return crossings;
}

void CrosswordLayout::Commit(const std::string& word, const Start& s, int crossings) {
  const int n = static_cast<int>(word.size());
  const int dr = s.vertical ? 1 : 0, dc = s.vertical ? 0 : 1;
  for (int i = 0; i < n; ++i) {
    int r = s.row + dr * i, c = s.col + dc * i;
    Cell(r, c) = word[i];
    Dirs(r, c) |= s.vertical ? 2 : 1;
    rows_[static_cast<size_t>(r)].Set(c);
    cols_[static_cast<size_t>(c)].Set(r);
  }
  int endRow = s.row + dr * (n - 1), endCol = s.col + dc * (n - 1);
  if (words_.empty()) {
    minRow_ = s.row, maxRow_ = endRow, minCol_ = s.col, maxCol_ = endCol;
  } else {
    minRow_ = std::min(minRow_, s.row), maxRow_ = std::max(maxRow_, endRow);
    minCol_ = std::min(minCol_, s.col), maxCol_ = std::max(maxCol_, endCol);
  }
  crossings_ += crossings;
  words_.emplace_back(word, s);
}

bool CrosswordLayout::Place(const std::string& word) {
  if (word.empty()) return false;
  if (words_.empty()) {
    Start s{size_ / 2, size_ / 2 - static_cast<int>(word.size()) / 2, false};
    if (Check(word, s) < 0) return false;
    Commit(word, s, 0);
    return true;
  }
  // Every legal crossing is scored: compact, square boards with many crossings win; the first
  // found wins a tie, so the result depends only on the words and their order.
  bool found = false;
  Start best{};
  int bestScore = 0, bestCrossings = 0;
  const int n = static_cast<int>(word.size());
  if (n > std::max(maxWidth_, maxHeight_)) return false;  // longer than the board may grow, so under 64
  // Where each letter stands in the word, a bit per place.
  std::uint64_t places[256] = {};
  for (int i = 0; i < n; ++i) places[static_cast<unsigned char>(word[static_cast<size_t>(i)])] |= std::uint64_t{1} << i;
  // The most crossings a placement can have: a candidate that would lose even with them all is
  // not checked.
  const int crossingBound = 8 * (n - 1);
  for (const auto& [placed, ps] : words_) {
    const int m = static_cast<int>(placed.size());
    for (int j = 0; j < m; ++j) {
      int r = ps.row + (ps.vertical ? j : 0), c = ps.col + (ps.vertical ? 0 : j);
      if (DirsAt(r, c) == 3) continue;  // already a crossing
      for (std::uint64_t matches = places[static_cast<unsigned char>(At(r, c))]; matches; matches &= matches - 1) {
        const int i = std::countr_zero(matches);  // in order along the word
        Start s = ps.vertical ? Start{r, c - i, false} : Start{r - i, c, true};
        int endRow = s.row + (s.vertical ? n - 1 : 0), endCol = s.col + (s.vertical ? 0 : n - 1);
        int width = std::max(maxCol_, endCol) - std::min(minCol_, s.col) + 1;
        int height = std::max(maxRow_, endRow) - std::min(minRow_, s.row) + 1;
        const int shape = -width * height - 3 * std::abs(width - height);
        if (found && crossingBound + shape <= bestScore) continue;
        int crossings = Check(word, s);
        if (crossings < 0) continue;
        int score = 8 * crossings + shape;
        if (!found || score > bestScore) {
          found = true, best = s, bestScore = score, bestCrossings = crossings;
        }
      }
    }
  }
  if (!found) return false;
  Commit(word, best, bestCrossings);
  return true;
}

void CrosswordLayout::PlaceAll(const std::vector<std::string>& words, size_t limit) {
  PlaceAllWithin(words, limit, std::numeric_limits<int>::max());
}

bool CrosswordLayout::PlaceAllWithin(const std::vector<std::string>& words, size_t limit, int maxArea) {
  std::vector<const std::string*> pending, refused;
  pending.reserve(words.size());
  for (const auto& w : words) pending.push_back(&w);
  while (!pending.empty() && words_.size() < limit) {
    refused.clear();
    for (const std::string* w : pending) {
      if (words_.size() >= limit || !Place(*w)) {
        refused.push_back(w);
      } else if (Width() * Height() > maxArea) {
        return false;  // a board only grows
      }
    }
    if (refused.size() == pending.size()) break;
    std::swap(pending, refused);
  }
  return true;
}

void CrosswordLayout::Clear() {
  for (const auto& [word, s] : words_) {
    const int n = static_cast<int>(word.size());
    for (int i = 0; i < n; ++i) {
      const int r = s.row + (s.vertical ? i : 0), c = s.col + (s.vertical ? 0 : i);
      Cell(r, c) = 0;
      Dirs(r, c) = 0;
      rows_[static_cast<size_t>(r)].Reset(c);
      cols_[static_cast<size_t>(c)].Reset(r);
    }
  }
  words_.clear();
  minRow_ = maxRow_ = minCol_ = maxCol_ = 0;
  crossings_ = 0;
}

CrosswordLayout CrosswordLayout::Best(const std::vector<std::string>& words, int maxWidth,
                                      int maxHeight, int attempts) {
  CrosswordLayout best(maxWidth, maxHeight);
  CrosswordLayout layout(maxWidth, maxHeight);
  std::mt19937 rng(12345u);
  // An order tried before lays out the same board again, which cannot rank above the best: it
  // is skipped. Orders are kept as indices of each word's first copy, so equal words compare.
  std::vector<int> first(words.size());
  for (size_t i = 0; i < words.size(); ++i)
    first[i] = static_cast<int>(std::find(words.begin(), words.begin() + static_cast<std::ptrdiff_t>(i), words[i]) - words.begin());
  std::vector<int> order(words.size());
  std::vector<std::string> ordered(words.size());
  std::set<std::vector<int>> tried;
  std::vector<int> key(words.size());
  for (int a = 0; a < std::max(attempts, 1); ++a) {
    // The same sequence of orders as shuffling copies of the words: index 0 always stays first.
    for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
    if (a == 1) {
      std::stable_sort(order.begin(), order.end(),
                       [&](int x, int y) { return words[static_cast<size_t>(x)].size() > words[static_cast<size_t>(y)].size(); });
    } else if (a > 1) {
      for (size_t i = order.size(); i > 2; --i) std::swap(order[i - 1], order[1 + rng() % (i - 1)]);
    }
    for (size_t i = 0; i < order.size(); ++i) key[i] = first[static_cast<size_t>(order[i])];
    if (!tried.insert(key).second) continue;
    for (size_t i = 0; i < order.size(); ++i) ordered[i] = words[static_cast<size_t>(order[i])];
    layout.Clear();
    // Once the best so far holds every word, a board larger than it can no longer win: such an
    // attempt stops as soon as it has grown past it.
    const bool complete = a > 0 && best.WordCount() == static_cast<int>(words.size());
    if (!layout.PlaceAllWithin(ordered, ordered.size(),
                               complete ? best.Width() * best.Height() : std::numeric_limits<int>::max()))
      continue;
    auto rank = [](const CrosswordLayout& l) {
      return std::make_tuple(l.WordCount(), -l.Width() * l.Height(), l.Crossings());
    };
    if (a == 0 || rank(layout) > rank(best)) best = layout;
  }
  return best;
}

// Positions are relative to the bounding box, and rows are flipped to count up from the bottom:
// with maxRow_ 14, a word starting on grid row 10 gets 4. Words come in the order they were
// placed.
std::vector<PlacedWord> CrosswordLayout::Words() const {
  std::vector<PlacedWord> out;
  for (const auto& [word, s] : words_)
    out.push_back({word, s.col - minCol_, maxRow_ - s.row, s.vertical ? 1 : 0});
  return out;
}

}  // namespace lexiloop
