#include "CrosswordLayout.h"

#include <gtest/gtest.h>

#include <map>

namespace lexiloop {
namespace {

std::map<std::pair<int, int>, char> Cells(const CrosswordLayout& layout) {
  std::map<std::pair<int, int>, char> cells;
  for (const auto& w : layout.Words())
    for (int i = 0; i < static_cast<int>(w.word.size()); ++i)
      cells[w.direction == 0 ? std::pair{w.x + i, w.y} : std::pair{w.x, w.y - i}] = w.word[static_cast<size_t>(i)];
  return cells;
}

TEST(CrosswordLayout, CrossesOnASharedLetterWithYPointingUp) {
  CrosswordLayout layout(10, 10);
  ASSERT_TRUE(layout.Place("cat"));
  ASSERT_TRUE(layout.Place("tub"));  // shares only the t
  auto words = layout.Words();
  ASSERT_EQ(words.size(), 2u);
  EXPECT_EQ(words[1].direction, 1);
  // The vertical word starts at the top row and runs down towards y 0.
  EXPECT_EQ(words[1].y, 2);
  EXPECT_EQ(words[0].y, 2);
  EXPECT_EQ(words[1].x, 2);
  EXPECT_EQ(layout.Width(), 3);
  EXPECT_EQ(layout.Height(), 3);
}

TEST(CrosswordLayout, RefusesWordsThatShareNoLetterOrBreakTheCap) {
  CrosswordLayout layout(5, 5);
  ASSERT_TRUE(layout.Place("cat"));
  EXPECT_FALSE(layout.Place("dog"));
  EXPECT_FALSE(layout.Place("toboggan")) << "eight rows do not fit a cap of five";
  EXPECT_EQ(layout.WordCount(), 1);
  CrosswordLayout narrow(4, 4);
  EXPECT_FALSE(narrow.Place("giraffe"));
}

TEST(CrosswordLayout, NeverLetsWordsTouchOutsideTheirCrossings) {
  // Many short anagrams invite side-by-side placements; every cell must belong to at most one
  // word per direction and every run of two letters or more must be a placed word.
  std::vector<std::string> words{"stare", "tears", "rates", "aster", "star", "rats", "arts", "tar",
                                 "rat", "art", "sat", "tea", "eat", "ate", "set", "rest"};
  auto layout = CrosswordLayout::Best(words, 10, 10, 8);
  auto cells = Cells(layout);
  std::map<std::tuple<int, int, int>, size_t> starts;
  for (const auto& w : layout.Words()) starts[{w.x, w.y, w.direction}] = w.word.size();
  for (const auto& [pos, c] : cells) {
    auto [x, y] = pos;
    if (!cells.count({x - 1, y})) {
      size_t n = 1;
      while (cells.count({x + static_cast<int>(n), y})) ++n;
      if (n > 1) {
        EXPECT_EQ((starts[{x, y, 0}]), n) << "across run at " << x << "," << y;
      }
    }
    if (!cells.count({x, y + 1})) {
      size_t n = 1;
      while (cells.count({x, y - static_cast<int>(n)})) ++n;
      if (n > 1) {
        EXPECT_EQ((starts[{x, y, 1}]), n) << "down run at " << x << "," << y;
      }
    }
  }
  EXPECT_GE(layout.WordCount(), 8);
  EXPECT_LE(layout.Width(), 10);
  EXPECT_LE(layout.Height(), 10);
}

}  // namespace
}  // namespace lexiloop
