#include "DefinitionBuilder.h"

#include <gtest/gtest.h>

#include "DefinitionAsset.h"
#include "WordNet.h"

namespace lexiloop {
namespace {

// tests/fixtures/wordnet: a few entries in WordNet's own file format (see the senses there).
std::string Fixture() { return std::string(LEXILOOP_TEST_FIXTURES) + "/wordnet"; }

class DefinitionBuilderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(wordNet.Open(Fixture(), error)) << error;
    ASSERT_TRUE(builder.LoadFunctionWords(Fixture() + "/function-words.txt", error)) << error;
    builder.SetTextBlocklist({"corpse", "crud", "spic"});
  }
  std::vector<std::string> Definitions(const char* word) {
    std::vector<std::string> out;
    if (auto card = builder.Build(word))
      for (const auto& s : card->senses) out.push_back(s.pos + " " + s.lemma + ": " + s.definition);
    return out;
  }

  WordNet wordNet;
  DefinitionBuilder builder{wordNet, [](std::string_view w) { return w == "crud"; }};
};

TEST_F(DefinitionBuilderTest, BaseFormsComeFromTheExceptionListsAndTheDetachmentRules) {
  struct Case {
    const char* word;
    WordNet::Pos pos;
    std::vector<std::string> bases;
  } cases[] = {
      {"abated", WordNet::Pos::Verb, {"abate"}},   // -ed -> -e
      {"abates", WordNet::Pos::Verb, {"abate"}},   // -s
      {"eating", WordNet::Pos::Verb, {"eat"}},     // -ing
      {"ate", WordNet::Pos::Verb, {"eat"}},        // the exception list
      {"saw", WordNet::Pos::Verb, {"see", "saw"}},  // the exception list first, then the word
      {"glass", WordNet::Pos::Noun, {"glass"}},    // a noun in -ss is not cut to "glas"
      {"cats", WordNet::Pos::Noun, {"cat"}},
      {"cat", WordNet::Pos::Verb, {}},
  };
  for (const auto& c : cases) EXPECT_EQ(wordNet.BaseForms(c.word, c.pos), c.bases) << c.word;
}

TEST_F(DefinitionBuilderTest, ACardHoldsTheCommonSensesOfItsBaseForms) {
  // Only the tagged senses past the first: eat's untagged second sense stays off.
  EXPECT_EQ(Definitions("abated"), (std::vector<std::string>{"verb abate: make less active or intense",
                                                             "verb abate: become less in amount or intensity"}));
  // "Ate" the goddess is a name, not the word; the card is eat's.
  EXPECT_EQ(Definitions("ate"), (std::vector<std::string>{"verb eat: take in solid food"}));
  // The commonest reading first, then the first sense of the next: the tool beside "see".
  EXPECT_EQ(Definitions("saw"), (std::vector<std::string>{"verb see: perceive by sight",
                                                          "verb see: perceive an idea mentally",
                                                          "noun saw: a hand tool with a toothed blade"}));
  // A comparative the rules miss finds its adjective.
  EXPECT_EQ(Definitions("itchier"), (std::vector<std::string>{"adjective itchy: causing an irritating sensation"}));
}

TEST_F(DefinitionBuilderTest, AnExampleMustShowTheWordAndBeShort) {
  auto eat = builder.Build("eat");
  ASSERT_TRUE(eat);
  EXPECT_EQ(eat->senses[0].example, "she was eating a banana") << "the first example does not show the word";
  auto abate = builder.Build("abate");
  ASSERT_TRUE(abate);
  EXPECT_EQ(abate->senses[0].example, "") << "WordNet has none";
  EXPECT_EQ(abate->senses[1].example, "the storm abated") << "not the example of its synonym slack";
}

TEST_F(DefinitionBuilderTest, NothingUnfitForAFamilyGameReachesACard) {
  EXPECT_EQ(Definitions("cat"), (std::vector<std::string>{"noun cat: feline mammal with thick soft fur"}))
      << "a sense marked as an obscenity is left out";
  EXPECT_EQ(Definitions("bar"), (std::vector<std::string>{"noun bar: a counter where drinks are served"}))
      << "a sense that speaks of sex is left out";
  EXPECT_EQ(Definitions("mess"), (std::vector<std::string>{"noun mess: a dirty or untidy state"}))
      << "a sense using a word of the blocklist that WordNet marks as obscene is left out";
  EXPECT_EQ(Definitions("tomb"), (std::vector<std::string>{"noun tomb: a place for the burial of a corpse"}))
      << "a milder word kept off boards may appear in a definition";
  EXPECT_EQ(Definitions("punch"), (std::vector<std::string>{"noun punch: a spiced drink"}))
      << "only the word and its plural count, not every ending (spic + ed)";
  EXPECT_TRUE(Definitions("crud").empty()) << "a blocked word has no card";
  EXPECT_TRUE(Definitions("cruds").empty()) << "nor one whose base form is blocked";
}

TEST_F(DefinitionBuilderTest, SmallWordsComeFromTheHandWrittenListOnlyWhereWordNetHasNothing) {
  EXPECT_EQ(Definitions("the"), (std::vector<std::string>{"determiner the: the one meant or already known"}));
  EXPECT_EQ(Definitions("eat")[0], "verb eat: take in solid food");
  EXPECT_TRUE(Definitions("zyx").empty());
  // A line marked "instead" replaces WordNet's senses of its word.
  EXPECT_EQ(Definitions("glass"), (std::vector<std::string>{"noun glass: a hard clear stuff that windows are made of"}));
}

TEST_F(DefinitionBuilderTest, AMalformedSmallWordsLineIsReported) {
  const std::string path = ::testing::TempDir() + "/function-words-bad.txt";
  {
    std::FILE* f = std::fopen(path.c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fputs("# comment\nthe\tdeterminer\n", f);
    std::fclose(f);
  }
  std::string error;
  EXPECT_FALSE(builder.LoadFunctionWords(path, error));
  EXPECT_NE(error.find(":2:"), std::string::npos) << error;
}

TEST(DefinitionAsset, TheIndexPointsAtEachWordsLineInByteOrder) {
  std::vector<WordDefinition> cards{
      {"tea", {{"noun", "tea", "a drink", "iced tea"}}},
      {"eat", {{"verb", "eat", "take in\tfood", ""}, {"verb", "eat", "have a meal", ""}}},
  };
  const DefinitionAsset::Files files = DefinitionAsset::Write(cards);
  EXPECT_EQ(files.words, "eat\t0\ntea\t" + std::to_string(files.senses.find("noun")) + "\n");
  EXPECT_EQ(files.senses,
            "verb\teat\ttake in food\t\tverb\teat\thave a meal\t\n"
            "noun\ttea\ta drink\ticed tea\n")
      << "a tab inside a field would shift every field after it";
}

}  // namespace
}  // namespace lexiloop
