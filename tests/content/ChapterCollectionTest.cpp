// The chapter collection must number levels 1 to 6400 without gaps, exactly as the game's
// numbering would, and give every level set a usable look and a reward that includes coins.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "content/AssetFiles.h"
#include "core/flow/ChapterCollection.h"

namespace lexiloop::content {
namespace {

// A single test walks the stored JSON in file order with running level counters and compares each
// stored start and end number with them, along with member names, colours and rewards. It then
// loads the same JSON into the game's ChapterCollection, writes it back for SameShape to compare,
// and lets ComputeCache renumber a copy. The field lists here are in stored order, and that order
// counts: ordered_json keeps the file's order and the key vectors are compared element by element.
const std::vector<std::string> kChapterFields{"chapterId", "chapterName", "levelSets", "startLevelNo", "endLevelNo"};
const std::vector<std::string> kLevelSetFields{
    "levelCount", "name", "rewards", "backgroundId", "swipeAreaBgColor", "tileHiddenBgColor",
    "swipeAreaTextColor", "tileRevealedTextColor", "tileHintTextColor", "gradientLeftColor",
    "gradientRightColor", "bgTransitionInsideColor", "bgTransitionOutsideColor", "isDarkTheme",
    "startLevelNo", "endLevelNo"};
const std::vector<std::string> kColorFields{"r", "g", "b", "a"};
constexpr int kCoin = 2;

// Same members in the same order at every level; numbers may differ in their last digits (the
// game keeps colours as floats).
bool SameShape(const nlohmann::ordered_json& a, const nlohmann::ordered_json& b) {
  // Numbers come before the type check because the JSON library gives integers and floats
  // different types, and 1 must equal 1.0. A colour of 0.2 that passed through a float returns as
  // about 0.200000003, well within the tolerance.
  if (a.is_number() && b.is_number()) return std::abs(a.get<double>() - b.get<double>()) < 1e-6;
  if (a.type() != b.type()) return false;
  if (a.is_object()) {
    // Equal key lists also guarantee that b has each key looked up below; indexing a const object
    // by an absent key is undefined.
    if (Keys(a) != Keys(b)) return false;
    for (const auto& item : a.items())
      if (!SameShape(item.value(), b[item.key()])) return false;
    return true;
  }
  if (a.is_array()) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
      if (!SameShape(a[i], b[i])) return false;
    return true;
  }
  return a == b;
}

TEST(ChapterCollection, NumbersLevelsOneToLastWithoutGaps) {
  auto json = ReadAsset("Chapters/ChapterCollection");
  ASSERT_TRUE(json) << "Chapters/ChapterCollection is missing or not JSON";
  ASSERT_EQ(Keys(*json), std::vector<std::string>{"chapters"});
  // The number the next chapter must start with. Inside a chapter m does the same for level sets:
  // a set of 10 levels starting at 1 must end at 10, and m moves to 11.
  int n = 1;
  std::set<int> chapterIds;
  for (const auto& chapter : (*json)["chapters"]) {
    std::string name = chapter.value("chapterName", "?");
    // An ASSERT, because the lines below index the chapter by these names and need them to exist.
    ASSERT_EQ(Keys(chapter), kChapterFields) << name;
    EXPECT_TRUE(chapterIds.insert(chapter["chapterId"].get<int>()).second) << name << ": chapterId repeats";
    EXPECT_FALSE(name.empty());
    EXPECT_EQ(chapter["startLevelNo"].get<int>(), n) << name;
    int m = n;
    for (const auto& set : chapter["levelSets"]) {
      std::string setName = name + "/" + set.value("name", "?");
      ASSERT_EQ(Keys(set), kLevelSetFields) << setName;
      int count = set["levelCount"].get<int>();
      EXPECT_GT(count, 0) << setName;
      EXPECT_EQ(set["startLevelNo"].get<int>(), m) << setName;
      EXPECT_EQ(set["endLevelNo"].get<int>(), m + count - 1) << setName;
      m += count;
      EXPECT_GT(set["backgroundId"].get<int>(), 0) << setName;
      EXPECT_TRUE(set["isDarkTheme"].is_boolean()) << setName;
      for (const auto& field : kLevelSetFields) {
        // The colour members are picked out by their names, so a colour field added to the list is
        // range-checked without further code.
        if (field.find("Color") == std::string::npos) continue;
        const auto& c = set[field];
        ASSERT_EQ(Keys(c), kColorFields) << setName << " " << field;
        for (const auto& k : kColorFields) {
          double v = c[k].get<double>();
          EXPECT_TRUE(v >= 0.0 && v <= 1.0) << setName << " " << field << "." << k;
        }
      }
      // Stays false for an empty reward list too, so a set without rewards fails as well.
      bool coins = false;
      for (const auto& r : set["rewards"]) {
        ASSERT_EQ(Keys(r), (std::vector<std::string>{"type", "amount"})) << setName;
        EXPECT_GT(r["amount"].get<int>(), 0) << setName;
        coins = coins || r["type"].get<int>() == kCoin;
      }
      EXPECT_TRUE(coins) << setName << ": rewards without coins";
    }
    EXPECT_EQ(chapter["endLevelNo"].get<int>(), m - 1) << name;
    n = m;
  }
  // n is one past the last level here. A collection without chapters leaves n at 1 and fails this
  // check with 0.
  EXPECT_EQ(n - 1, 6400) << "the level sets must cover levels 1 to 6400";

  // The game reads the same collection, and its own numbering agrees with the stored numbers.
  std::string error;
  auto stored = ChapterCollection::FromJson(*json, error);
  ASSERT_TRUE(stored) << error;
  EXPECT_TRUE(SameShape(stored->ToJson(), *json)) << "the game's records name or order a member differently";
  // Renumbers a copy, so that the numbers read from the file remain in stored for the comparison.
  ChapterCollection computed = *stored;
  computed.ComputeCache();
  ASSERT_EQ(computed.chapters.size(), stored->chapters.size());
  for (size_t c = 0; c < stored->chapters.size(); ++c) {
    const auto& s = stored->chapters[c];
    const auto& k = computed.chapters[c];
    EXPECT_EQ(s.startLevelNo, k.startLevelNo) << s.chapterName;
    EXPECT_EQ(s.endLevelNo, k.endLevelNo) << s.chapterName;
    for (size_t i = 0; i < s.levelSets.size(); ++i) {
      EXPECT_EQ(s.levelSets[i].startLevelNo, k.levelSets[i].startLevelNo) << s.levelSets[i].name;
      EXPECT_EQ(s.levelSets[i].endLevelNo, k.levelSets[i].endLevelNo) << s.levelSets[i].name;
    }
  }
  // Sets are short while a player learns the game.
  const auto& first = (*json)["chapters"][0]["levelSets"][0];
  EXPECT_EQ(first["levelCount"].get<int>(), 10);
}

}  // namespace
}  // namespace lexiloop::content
