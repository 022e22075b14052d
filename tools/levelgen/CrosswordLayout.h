#pragma once
// Grows a connected crossword one word at a time, always at the best legal crossing.
// Owns its working grid; words that find no legal place are refused and leave the grid unchanged.
#include <cstdint>
#include <string>
#include <vector>

namespace lexiloop {

struct PlacedWord {
  std::string word;
  int x = 0;
  int y = 0;
  int direction = 0;  // 0 horizontal (towards larger x), 1 vertical (towards smaller y)
};

class CrosswordLayout {
 public:
  // The board may never grow beyond maxWidth columns or maxHeight rows (at most 40 each).
  CrosswordLayout(int maxWidth, int maxHeight);

  // The first word goes across; every later one must cross a placed word. False if it cannot.
  bool Place(const std::string& word);
  // Places the words in order until `limit` are on the board, then offers the refused ones again
  // (a word may fit once others are down) until a pass places nothing more.
  void PlaceAll(const std::vector<std::string>& words, size_t limit);
  // The same, giving up (false) as soon as the board's area passes `maxArea`.
  bool PlaceAllWithin(const std::vector<std::string>& words, size_t limit, int maxArea);
  // The best of several orders (the given one, longest first, then seeded shuffles that keep the
  // first word): most words placed, then the smallest area, then the most crossings.
  static CrosswordLayout Best(const std::vector<std::string>& words, int maxWidth, int maxHeight,
                              int attempts);

  // Empties the board, keeping its size cap.
  void Clear();

  int WordCount() const { return static_cast<int>(words_.size()); }
  int Width() const { return words_.empty() ? 0 : maxCol_ - minCol_ + 1; }
  int Height() const { return words_.empty() ? 0 : maxRow_ - minRow_ + 1; }
  int Crossings() const { return crossings_; }
  // The placed words in placement order, in board coordinates: smallest x and y are 0, y up.
  std::vector<PlacedWord> Words() const;

 private:
  struct Start {
    int row, col;
    bool vertical;
  };
  // The filled cells of one row or one column, a bit per cell (the grid is at most 84 wide).
  struct Line {
    std::uint64_t lo = 0, hi = 0;
    bool Test(int i) const { return ((i < 64 ? lo >> i : hi >> (i - 64)) & 1u) != 0; }
    void Set(int i) { (i < 64 ? lo : hi) |= std::uint64_t{1} << (i & 63); }
    void Reset(int i) { (i < 64 ? lo : hi) &= ~(std::uint64_t{1} << (i & 63)); }
  };
  char At(int row, int col) const;
  char& Cell(int row, int col) { return cells_[static_cast<size_t>(row * size_ + col)]; }
  unsigned char& Dirs(int row, int col) { return dirs_[static_cast<size_t>(row * size_ + col)]; }
  unsigned char DirsAt(int row, int col) const { return dirs_[static_cast<size_t>(row * size_ + col)]; }
  // Crossings of a legal placement, or -1 when the placement breaks a rule or the size cap.
  int Check(const std::string& word, const Start& start) const;
  void Commit(const std::string& word, const Start& start, int crossings);

  int maxWidth_, maxHeight_;
  int size_;  // the working grid is size_ x size_, room for the cap in every direction
  std::vector<char> cells_;
  std::vector<unsigned char> dirs_;  // bit 0 across, bit 1 down
  std::vector<Line> rows_, cols_;    // the same cells by row and by column
  std::vector<std::pair<std::string, Start>> words_;
  int minRow_ = 0, maxRow_ = 0, minCol_ = 0, maxCol_ = 0;
  int crossings_ = 0;
};

}  // namespace lexiloop
