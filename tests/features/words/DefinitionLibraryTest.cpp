#include "features/words/DefinitionLibrary.h"

#include <gtest/gtest.h>

#include "platform/Log.h"
#include "platform/assets/AssetLoader.h"

namespace lexiloop {
namespace {

// An asset in the levelgen's layout: the index names each word's byte offset in the senses.
AssetLoader Assets(const std::string& words, const std::string& senses) {
    AssetLoader assets(LEXILOOP_TEST_FIXTURES);
    assets.AddOverride(DefinitionLibrary::WORDS_PATH, words);
    assets.AddOverride(DefinitionLibrary::SENSES_PATH, senses);
    return assets;
}

const std::string SENSES =
    "verb\teat\ttake in solid food\tshe was eating a banana\tverb\teat\thave a meal\t\n"
    "noun\ttea\ta drink\ticed tea\n";
const std::string WORDS = "ate\t0\ntea\t" + std::to_string(SENSES.find("noun")) + "\n";

TEST(DefinitionLibrary, FindsEachWordsSensesInAnyCase) {
    const AssetLoader assets = Assets(WORDS, SENSES);
    DefinitionLibrary library(assets);
    EXPECT_EQ(library.WordCount(), 2u);
    auto ate = library.Find("ATE");
    ASSERT_TRUE(ate);
    EXPECT_EQ(ate->word, "ate");
    ASSERT_EQ(ate->senses.size(), 2u);
    EXPECT_EQ(ate->senses[0].lemma, "eat");
    EXPECT_EQ(ate->senses[0].example, "she was eating a banana");
    EXPECT_EQ(ate->senses[1].example, "");
    auto tea = library.Find("tea");
    ASSERT_TRUE(tea) << "the last line ends at the end of the file";
    EXPECT_EQ(tea->senses[0].definition, "a drink");
    for (const char* missing : {"eat", "", "te", "teas", "zzz"}) EXPECT_FALSE(library.Find(missing)) << missing;
}

TEST(DefinitionLibrary, ADamagedOrMissingAssetGivesNoCardsAndNoCrash) {
    Log::SetStderrEnabled(false);
    struct Case {
        const char* what;
        std::string words, senses;
    } cases[] = {
        {"an offset past the file", "ate\t0\ntea\t9999\n", SENSES},
        {"an offset that is no number", "ate\tx\ntea\t0\n", SENSES},
        {"a line of the wrong shape", "ate\t0\n", "verb\teat\tonly three\n"},
        {"offsets that go backwards", "ate\t40\ntea\t0\n", SENSES},
    };
    for (const Case& c : cases) {
        const AssetLoader assets = Assets(c.words, c.senses);
        DefinitionLibrary library(assets);
        EXPECT_FALSE(library.Find("ate")) << c.what;
    }
    const AssetLoader none(LEXILOOP_TEST_FIXTURES "/nowhere");
    DefinitionLibrary empty(none);
    EXPECT_EQ(empty.WordCount(), 0u);
    EXPECT_FALSE(empty.Find("eat"));
    Log::SetStderrEnabled(true);
}

TEST(DefinitionLibrary, MaskBlanksHiddenWordsAndTheirInflectionsOnly) {
    const std::vector<std::string> hidden{"ate", "bake", "try"};
    struct Case {
        const char* text;
        const char* masked;
    } cases[] = {
        {"I ate it", "I ___ it"},
        {"ATE, then ates.", "___, then ___."},
        {"later the gate", "later the gate"},  // inside other words it stays
        {"baking bakes baked", "___ ___ ___"},
        {"tried tries trying", "___ ___ ___"},
        {"bakery", "bakery"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(DefinitionLibrary::Mask(c.text, hidden), c.masked) << c.text;
    EXPECT_EQ(DefinitionLibrary::Mask("I ate it", {}), "I ate it");
}

}  // namespace
}  // namespace lexiloop
