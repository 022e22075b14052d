/*
 * Builds a crossword by adding one word at a time to a square working grid larger than the board.
 * Place tries the crossings with words already there, Check rules on each, and Commit writes the
 * winner and widens the bounding box that the size limits and scores are measured on. PlaceAll
 * repeats this over a list, and Best does so for several word orders and keeps the best board.
 * Words finally turns grid positions into board coordinates.
 */
#include "CrosswordLayout.h"

#include <algorithm>
#include <cstdlib>
#include <random>
#include <tuple>

namespace lexiloop {

// The first word covers the grid's centre, so the board can grow to its limit in any direction
// without meeting the edge: a 10 by 8 limit gives a grid of 24, with the centre at 12 and letters
// between 3 and 21. size_ is computed from the clamped limits and sizes both arrays, so the
// members must be declared in this order.
CrosswordLayout::CrosswordLayout(int maxWidth, int maxHeight)
    : maxWidth_(std::clamp(maxWidth, 1, 40)),
      maxHeight_(std::clamp(maxHeight, 1, 40)),
      size_(2 * std::max(maxWidth_, maxHeight_) + 4),
      cells_(static_cast<size_t>(size_ * size_), 0),
      dirs_(static_cast<size_t>(size_ * size_), 0) {}

// Outside the grid reads as empty, so callers can look at neighbours without testing bounds.
char CrosswordLayout::At(int row, int col) const {
  if (row < 0 || col < 0 || row >= size_ || col >= size_) return 0;
  return cells_[static_cast<size_t>(row * size_ + col)];
}

// Returns how many placed letters the word would cross, or -1 when it may not go there. The word
// must not be empty, which Place ensures; nothing is changed.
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
  // Touching another word end to end would fuse the two into one run.
  if (At(s.row - dr, s.col - dc) || At(endRow + dr, endCol + dc)) return -1;
  int crossings = 0;
  // Direction bits: 1 for a horizontal word, 2 for a vertical one, 3 where two cross.
  const unsigned char own = s.vertical ? 2 : 1;
  for (int i = 0; i < n; ++i) {
    int r = s.row + dr * i, c = s.col + dc * i;
    char here = At(r, c);
    if (here) {
      // Matching letters are not enough: SCAT laid over a horizontal CAT agrees on three cells,
      // but they already belong to a word in the same direction.
      if (here != word[i] || (DirsAt(r, c) & own)) return -1;
      // Swapping dr and dc steps sideways from the word. Only new letters are tested, since a
      // crossing cell rightly has neighbours from the other word.
      ++crossings;
    } else if (At(r + dc, c + dr) || At(r - dc, c - dr)) {
      return -1;  // a new letter beside a placed one would form a run that is no word
    }
  }
  // Every word after the first must cross another, which keeps the board in one piece.
  if (!words_.empty() && crossings == 0) return -1;
  if (crossings == n) return -1;  // wholly made of crossings: it would add no tile
  return crossings;
}

// Expects a start that Check has accepted and the count it returned; nothing is verified again
// here.
void CrosswordLayout::Commit(const std::string& word, const Start& s, int crossings) {
  const int n = static_cast<int>(word.size());
  const int dr = s.vertical ? 1 : 0, dc = s.vertical ? 0 : 1;
  for (int i = 0; i < n; ++i) {
    int r = s.row + dr * i, c = s.col + dc * i;
    Cell(r, c) = word[i];
    Dirs(r, c) |= s.vertical ? 2 : 1;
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

// The first word is laid horizontally only, so one longer than maxWidth_ is refused even if it
// would fit vertically.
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
  for (const auto& [placed, ps] : words_) {
    const int m = static_cast<int>(placed.size());
    for (int j = 0; j < m; ++j) {
      int r = ps.row + (ps.vertical ? j : 0), c = ps.col + (ps.vertical ? 0 : j);
      if (DirsAt(r, c) == 3) continue;  // already a crossing
      const char letter = At(r, c);
      for (int i = 0; i < n; ++i) {
        if (word[i] != letter) continue;
        // The new word runs across the placed one and starts i letters before the shared cell: for
        // a letter at column 14 matching word[2], a horizontal word starts at column 12.
        Start s = ps.vertical ? Start{r, c - i, false} : Start{r - i, c, true};
        int crossings = Check(word, s);
        if (crossings < 0) continue;
        int endRow = s.row + (s.vertical ? n - 1 : 0), endCol = s.col + (s.vertical ? 0 : n - 1);
        int width = std::max(maxCol_, endCol) - std::min(minCol_, s.col) + 1;
        int height = std::max(maxRow_, endRow) - std::min(minRow_, s.row) + 1;
        // One crossing on a 5 by 4 box scores 8 - 20 - 3 = -15, while two on 6 by 5 score 16 - 30
        // - 3 = -17, so growth can outweigh a crossing. Scores are often negative, hence the
        // separate `found` flag.
        int score = 8 * crossings - width * height - 3 * std::abs(width - height);
        if (!found || score > bestScore) {
          found = true, best = s, bestScore = score, bestCrossings = crossings;
        }
      }
    }
  }
  if (!found) return false;
  // Kept outside the loop above, because Commit appends to words_ and could invalidate the
  // references it iterates with.
  Commit(word, best, bestCrossings);
  return true;
}

// A refused word is tried again in the next pass, as words placed since may offer it a letter to
// cross. It ends when a pass places nothing or the board holds `limit` words, earlier ones
// included.
void CrosswordLayout::PlaceAll(const std::vector<std::string>& words, size_t limit) {
  std::vector<std::string> pending = words;
  while (!pending.empty() && words_.size() < limit) {
    std::vector<std::string> refused;
    for (const auto& w : pending) {
      if (words_.size() >= limit || !Place(w)) refused.push_back(w);
    }
    if (refused.size() == pending.size()) break;
    pending = std::move(refused);
  }
}

CrosswordLayout CrosswordLayout::Best(const std::vector<std::string>& words, int maxWidth,
                                      int maxHeight, int attempts) {
  CrosswordLayout best(maxWidth, maxHeight);
  // The fixed seed and the hand-written shuffle give the same board on every platform;
  // std::shuffle's use of the generator varies between libraries.
  std::mt19937 rng(12345u);
  // The first attempt uses the given order, the second puts the longest words first, and later
  // ones shuffle.
  for (int a = 0; a < std::max(attempts, 1); ++a) {
    std::vector<std::string> order = words;
    if (a == 1) {
      std::stable_sort(order.begin(), order.end(),
                       [](const std::string& x, const std::string& y) { return x.size() > y.size(); });
    } else if (a > 1) {
      // Index 0 is never picked, so the caller's first word still leads. With four words, slot 3
      // swaps with one of 1 to 3, then slot 2 with 1 or 2.
      for (size_t i = order.size(); i > 2; --i) std::swap(order[i - 1], order[1 + rng() % (i - 1)]);
    }
    CrosswordLayout layout(maxWidth, maxHeight);
    layout.PlaceAll(order, order.size());
    // More words win first, then the smaller area, then more crossings: eight words on 9 by 9 beat
    // seven on 6 by 6. On a full tie the earlier attempt stays.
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
