#include "core/level/WordText.h"

#include <gtest/gtest.h>

namespace lexiloop {
namespace {

TEST(WordText, ComparesWordsIgnoringCase) {
    struct Case {
        const char* a;
        const char* b;
        bool equal;
    };
    const Case cases[] = {
        {"star", "STAR", true},      {"StAr", "sTaR", true},       {"STAR", "STARS", false},
        {"STAR", "STAB", false},     {"\xC3\xA9t\xC3\xA9", "\xC3\x89T\xC3\x89", true},  // été
        {"\xD0\xB4\xD0\xB0", "\xD0\x94\xD0\x90", true},                                // да
        {"", "", true},              {"A", "", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(WordText::EqualsIgnoreCase(c.a, c.b), c.equal) << c.a << " vs " << c.b;
    }
}

TEST(WordText, CountsLettersInUtf16Units) {
    EXPECT_EQ(WordText::ToUtf16("\xC3\xA9t\xC3\xA9"), u"\u00E9t\u00E9");
    EXPECT_EQ(WordText::Length("\xF0\x9F\x98\x80"), 2u);  // one emoji: a surrogate pair
    EXPECT_EQ(WordText::ToUtf8(WordText::ToUtf16("\xF0\x9F\x98\x80!")), "\xF0\x9F\x98\x80!");
    EXPECT_EQ(WordText::ToUtf16("a\xFF" "b"), u"a\uFFFDb");  // a stray byte is replaced, not dropped
    EXPECT_EQ(WordText::ToUtf16("a\xC3"), u"a\uFFFD");       // a cut-off sequence at the end
}

}  // namespace
}  // namespace lexiloop
