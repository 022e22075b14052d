#include "SpellingDictionary.h"

#include <gtest/gtest.h>

namespace lexiloop {
namespace {

const std::string kFolder = std::string(LEXILOOP_TEST_FIXTURES) + "/spelling";

// The fixture's affix rules: -s on "cat" and "walk", -d/-ed on "bake" and "walk"; "Paris" is a name.
TEST(SpellingDictionary, AcceptsStemsAndTheirAffixFormsOnly) {
  SpellingDictionary dictionary;
  std::string error;
  ASSERT_TRUE(dictionary.Open(kFolder, "en_TEST", error)) << error;
  struct Case {
    const char* word;
    bool accepted;
  } cases[] = {
      {"cat", true},    {"cats", true},    {"catss", false}, {"baked", true},  {"bakeed", false},
      {"bakes", false}, {"walked", true},  {"walks", true},  {"Paris", true},  {"paris", false},
      {"dog", false},   {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(dictionary.Accepts(c.word), c.accepted) << "\"" << c.word << "\"";
}

// Hunspell would take a missing file for an empty dictionary; the tool must say what is missing.
TEST(SpellingDictionary, NamesTheMissingFileAndItsPackage) {
  struct Case {
    std::string folder, name, missing;
  } cases[] = {
      {kFolder, "xx_XX", kFolder + "/xx_XX.aff"},
      {kFolder, "en_NODIC", kFolder + "/en_NODIC.dic"},
      {"/nonexistent", "en_US", "/nonexistent/en_US.aff"},
  };
  for (const auto& c : cases) {
    SpellingDictionary dictionary;
    std::string error;
    EXPECT_FALSE(dictionary.Open(c.folder, c.name, error)) << c.name;
    EXPECT_NE(error.find(c.missing), std::string::npos) << error;
    EXPECT_NE(error.find("hunspell-en-us"), std::string::npos) << error;
    EXPECT_FALSE(dictionary.Accepts("cat"));
  }
}

}  // namespace
}  // namespace lexiloop
