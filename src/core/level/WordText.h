#pragma once

#include <string>
#include <string_view>

namespace lexiloop {

// Text helpers for level words. Words are stored as UTF-8, but a board cell holds one UTF-16
// code unit, so lengths and letters are counted in UTF-16 units; comparisons fold case.
class WordText {
public:
    // Ill-formed UTF-8 becomes U+FFFD by the codec's rule (platform/text/Utf8.h), so a damaged
    // word has the same length here as on screen.
    static std::u16string ToUtf16(std::string_view utf8);
    static std::string ToUtf8(std::u16string_view utf16);
    static std::string ToUtf8(char16_t unit);
    static std::size_t Length(std::string_view utf8);

    // Lower-case form of one unit for the Latin, Greek and Cyrillic letters words use.
    static char16_t FoldCase(char16_t unit);
    static std::u16string FoldCase(std::u16string_view text);
    static char16_t ToUpper(char16_t unit);
    static bool EqualsIgnoreCase(std::string_view a, std::string_view b);
};

}  // namespace lexiloop
