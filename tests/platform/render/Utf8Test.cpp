/*
 * Decodes short byte strings and compares the code points, with U+FFFD standing for a malformed
 * byte.
 */
#include "platform/render/Utf8.h"

#include <gtest/gtest.h>

namespace lexiloop {
namespace {

struct Case {
    const char* text;
    std::vector<char32_t> expected;
};

TEST(Utf8, DecodesCodePointsAndReplacesMalformedBytesOneAtATime) {
    // After a bad byte decoding resumes at the next one, so E2 28 A1 keeps its "(". The FF literal
    // is split because B would otherwise extend the hex escape.
    const Case cases[] = {
        {"WORD", {U'W', U'O', U'R', U'D'}},
        {"\xC3\x96L", {U'Ö', U'L'}},                          // two-byte
        {"\xE2\x80\x99", {U'\u2019'}},                        // three-byte apostrophe
        {"\xF0\x9F\x8E\x81", {U'\U0001F381'}},                // four-byte
        {"A\xC3", {U'A', 0xFFFD}},                            // truncated at the end
        {"\xE2\x28\xA1", {0xFFFD, U'(', 0xFFFD}},             // bad continuation
        {"\xFF" "B", {0xFFFD, U'B'}},                         // never valid
    };
    for (const Case& c : cases) EXPECT_EQ(Utf8::Decode(c.text), c.expected) << c.text;
}

}  // namespace
}  // namespace lexiloop
