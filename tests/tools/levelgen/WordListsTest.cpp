#include "WordLists.h"

#include <gtest/gtest.h>

namespace lexiloop {
namespace {

std::string Fixture(const std::string& name) { return std::string(LEXILOOP_TEST_FIXTURES) + "/wordlists/" + name; }

WordLists Load(const WordLists::WordTest& boardWord = [](std::string_view) { return true; }) {
  WordLists lists;
  std::string error;
  EXPECT_TRUE(lists.Load(Fixture("common.txt"), {Fixture("larger.txt"), Fixture("largest.txt")},
                         Fixture("blocklist.txt"), Fixture("abbreviations.txt"), boardWord, error))
      << error;
  return lists;
}

TEST(WordLists, KeepsOnlyPlainLowerCaseWordsThatAreNotBlocked) {
  WordLists lists = Load();
  struct Case {
    const char* word;
    bool known;
  } cases[] = {
      {"cat", true},     {"Paris", false},  {"cats", false},  {"at", false},   {"xxv", false},
      {"cc", false},     {"etc", false},    {"sec", false},   {"spic", false}, {"spics", false},
      {"spicy", true},   {"heat", true},    {"hath", true},   {"zzz", false},  {"heath", true},
      {"thae", false},   // the largest list only adds words of five letters or more
      {"xiv", false},    {"lxi", false},    {"mix", true},    {"rape", false}, {"raped", false},
  };
  for (const auto& c : cases) EXPECT_EQ(lists.IsKnown(c.word), c.known) << c.word;
  EXPECT_TRUE(lists.IsCommon("cat"));
  EXPECT_FALSE(lists.IsCommon("hath"));
}

// The inflections of a blocked stem are blocked however they are spelt; words that only look
// like one stay.
TEST(WordLists, BlocksAStemsInflectionsAsEnglishSpellsThem) {
  WordLists lists = Load();
  struct Case {
    const char* word;
    bool blocked;
  } cases[] = {
      {"raping", true},  {"rapes", true},  {"bummed", true},  {"bumming", true}, {"bummer", true},
      {"pussies", true}, {"dumber", true}, {"dumbest", true}, {"spics", true},   {"spicy", false},
      {"rap", false},    {"raps", false},  {"bus", false},    {"dub", false},    {"pus", false},
  };
  for (const auto& c : cases) EXPECT_EQ(lists.IsBlocked(c.word), c.blocked) << c.word;
}

TEST(WordLists, SpellsEachWheelLetterAtMostOnce) {
  WordLists lists = Load();
  EXPECT_EQ(lists.CommonWordsFrom("acht"), (std::vector<std::string>{"act", "cat", "tac"}));
  // "tact" needs two t's; "hath" two h's: the wheel "aeht" has one of each.
  EXPECT_EQ(lists.AllWordsFrom("aeht"), (std::vector<std::string>{"haet", "hate", "heat", "ate", "eat", "eta", "tea"}));
  EXPECT_EQ(lists.AllWordsFrom("ahht"), std::vector<std::string>{"hath"});
}

// A common word the board-word test turns down gives no wheel and no board word, but a player who
// finds it still gets it as an extra word.
TEST(WordLists, CommonWordsTheBoardTestRejectsStayExtraWords) {
  WordLists lists = Load([](std::string_view w) { return w != "tac" && w != "heat" && w != "hate"; });
  EXPECT_EQ(lists.CommonWordsFrom("acht"), (std::vector<std::string>{"act", "cat"}));
  EXPECT_FALSE(lists.IsCommon("tac"));
  EXPECT_TRUE(lists.IsKnown("tac"));
  EXPECT_EQ(lists.AllWordsFrom("act"), (std::vector<std::string>{"act", "cat", "tac"}));
  // "heat" and "hate" were the only four-letter board words: no four-letter wheel is left.
  EXPECT_EQ(lists.CommonKeys(4), std::vector<std::string>{});
  EXPECT_EQ(lists.CommonWordsFrom("aeht"), (std::vector<std::string>{"ate", "eat", "tea"}));
  EXPECT_TRUE(lists.IsKnown("heat"));
}

TEST(WordLists, ReportsAnUnreadableList) {
  WordLists lists;
  std::string error;
  EXPECT_FALSE(lists.Load(Fixture("missing.txt"), {}, Fixture("blocklist.txt"), Fixture("abbreviations.txt"),
                          [](std::string_view) { return true; }, error));
  EXPECT_NE(error.find("missing.txt"), std::string::npos);
}

}  // namespace
}  // namespace lexiloop
