#include "WordRanks.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "support/TempDir.h"

namespace lexiloop {
namespace {

std::string Read(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The rank file keeps the list's order as line numbers: a word's rank is its place in the list,
// whatever the case the list wrote it in, and a word written twice keeps its first place without
// moving the words after it.
TEST(WordRanks, ImportKeepsEveryEntrysPlaceAsItsRank) {
  testing::TempDir dir;
  std::ofstream(dir / "index.json") << R"([{"word":"you","count":90},{"word":"What","count":80},)"
                                       R"({"word":"what","count":70},{"word":"cat","count":70},)"
                                       R"({"word":"Grail","count":5},{"word":"rare","count":1}])";
  std::string error;
  ASSERT_TRUE(WordRanks::Import((dir / "index.json").string(), (dir / "ranks.txt").string(), 5, error)) << error;
  EXPECT_EQ(Read(dir / "ranks.txt"), "you\nwhat\n\ncat\ngrail\n");
  WordRanks ranks;
  ASSERT_TRUE(ranks.Load((dir / "ranks.txt").string(), error)) << error;
  const struct {
    const char* word;
    int rank;
  } cases[] = {{"you", 1}, {"what", 2}, {"cat", 4}, {"grail", 5}, {"rare", 0}, {"", 0}};
  for (const auto& c : cases) EXPECT_EQ(ranks.Rank(c.word), c.rank) << c.word;
  EXPECT_TRUE(ranks.Within("cat", 4));
  EXPECT_FALSE(ranks.Within("grail", 4));
  EXPECT_FALSE(ranks.Within("rare", 40000)) << "beyond the kept entries is beyond every limit";
}

// Only words a board may hold keep their line; the others leave it empty, so ranks stay places.
TEST(WordRanks, ImportLeavesTheLinesOfWordsNoBoardHoldsEmpty) {
  testing::TempDir dir;
  std::ofstream(dir / "index.json") << R"([{"word":"you","count":90},{"word":"Paris","count":80},)"
                                       R"({"word":"cat","count":70}])";
  std::string error;
  ASSERT_TRUE(WordRanks::Import((dir / "index.json").string(), (dir / "ranks.txt").string(), 3, error,
                                [](std::string_view w) { return w != "paris"; }))
      << error;
  EXPECT_EQ(Read(dir / "ranks.txt"), "you\n\ncat\n");
}

// A list that is not the expected one must stop the import, not write ranks that mean nothing.
TEST(WordRanks, ImportRefusesAListThatIsNotMostFrequentFirst) {
  testing::TempDir dir;
  const struct {
    const char* name;
    const char* json;
    const char* problem;
  } cases[] = {
      {"rising counts", R"([{"word":"a","count":1},{"word":"b","count":2}])", "more frequent than the one before"},
      {"no count", R"([{"word":"a"}])", "is not {word, count}"},
      {"not a list", R"({"word":"a","count":1})", "not a list"},
      {"missing file", nullptr, "cannot read"},
  };
  for (const auto& c : cases) {
    const auto path = dir / (std::string(c.name) + ".json");
    if (c.json) std::ofstream(path) << c.json;
    std::string error;
    EXPECT_FALSE(WordRanks::Import(path.string(), (dir / "out.txt").string(), 10, error)) << c.name;
    EXPECT_NE(error.find(c.problem), std::string::npos) << c.name << ": " << error;
  }
  WordRanks ranks;
  std::string error;
  EXPECT_FALSE(ranks.Load((dir / "none.txt").string(), error));
  EXPECT_NE(error.find("none.txt"), std::string::npos) << error;
}

}  // namespace
}  // namespace lexiloop
