/*
 * Converts words between UTF-8 and UTF-16 through the platform codec and changes letter case one
 * unit at a time by fixed range arithmetic. Each case mapping gives back exactly one unit, so
 * folding never changes a word's length. EqualsIgnoreCase builds on this: it decodes both words,
 * compares their lengths, then folds and compares position by position.
 */
#include "core/level/WordText.h"

#include "platform/text/Utf8.h"

namespace lexiloop {

std::u16string WordText::ToUtf16(std::string_view utf8) { return Utf8::ToUtf16(utf8); }

std::string WordText::ToUtf8(std::u16string_view utf16) { return Utf8::FromUtf16(utf16); }

std::string WordText::ToUtf8(char16_t unit) {
    return ToUtf8(std::u16string_view(&unit, 1));
}

std::size_t WordText::Length(std::string_view utf8) {
    return ToUtf16(utf8).size();
}

// The ranges are tested in order; a unit that none of them claims, such as a digit or ß, comes
// back unchanged.
char16_t WordText::FoldCase(char16_t c) {
    if (c >= u'A' && c <= u'Z') return static_cast<char16_t>(c + 0x20);
    if (c < 0x80) return c;
    // Latin-1: À..Þ except ×.
    if (c >= 0x00C0 && c <= 0x00DE && c != 0x00D7) return static_cast<char16_t>(c + 0x20);
    // Latin Extended-A pairs upper/lower in even/odd order, except the ranges shifted by one.
    if (c == 0x0130) return u'i';
    if (c == 0x0131) return c;
    // Setting the low bit turns a capital into its partner and leaves the partner alone: 0x0100
    // and 0x0101 both give 0x0101.
    if (c >= 0x0100 && c <= 0x0137) return static_cast<char16_t>(c | 1);
    // Here the capital is the odd one: 0x0139 gives 0x013A, while 0x013A stays.
    if (c >= 0x0139 && c <= 0x0148) return (c & 1) ? static_cast<char16_t>(c + 1) : c;
    if (c >= 0x014A && c <= 0x0177) return static_cast<char16_t>(c | 1);
    if (c == 0x0178) return 0x00FF;
    if (c >= 0x0179 && c <= 0x017E) return (c & 1) ? static_cast<char16_t>(c + 1) : c;
    // Greek capitals (no final sigma form).
    if (c >= 0x0391 && c <= 0x03A9 && c != 0x03A2) return static_cast<char16_t>(c + 0x20);
    // Cyrillic.
    if (c >= 0x0400 && c <= 0x040F) return static_cast<char16_t>(c + 0x50);
    if (c >= 0x0410 && c <= 0x042F) return static_cast<char16_t>(c + 0x20);
    return c;
}

std::u16string WordText::FoldCase(std::u16string_view text) {
    std::u16string out(text);
    for (auto& c : out) c = FoldCase(c);
    return out;
}

// Not a full inverse of FoldCase: 0x0131 goes up to plain I, which folds to i, so LetterProblem
// turns that letter away.
char16_t WordText::ToUpper(char16_t c) {
    if (c >= u'a' && c <= u'z') return static_cast<char16_t>(c - 0x20);
    if (c < 0x80) return c;
    if (c >= 0x00E0 && c <= 0x00FE && c != 0x00F7) return static_cast<char16_t>(c - 0x20);
    if (c == 0x00FF) return 0x0178;
    if (c == 0x0131) return u'I';
    if (c == 0x0130) return c;
    if (c >= 0x0100 && c <= 0x0137) return static_cast<char16_t>(c & ~char16_t{1});
    if (c >= 0x0139 && c <= 0x0148) return (c & 1) ? c : static_cast<char16_t>(c - 1);
    if (c >= 0x014A && c <= 0x0177) return static_cast<char16_t>(c & ~char16_t{1});
    if (c >= 0x0179 && c <= 0x017E) return (c & 1) ? c : static_cast<char16_t>(c - 1);
    if (c >= 0x03B1 && c <= 0x03C9 && c != 0x03C2) return static_cast<char16_t>(c - 0x20);
    if (c == 0x03C2) return 0x03A3;
    if (c >= 0x0430 && c <= 0x044F) return static_cast<char16_t>(c - 0x20);
    if (c >= 0x0450 && c <= 0x045F) return static_cast<char16_t>(c - 0x50);
    return c;
}

bool WordText::EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a == b) return true;
    const std::u16string ua = ToUtf16(a);
    const std::u16string ub = ToUtf16(b);
    // Lengths are compared after decoding, since letters that fold alike can differ in bytes:
    // 0x0130 takes two in UTF-8, i takes one.
    if (ua.size() != ub.size()) return false;
    for (std::size_t i = 0; i < ua.size(); ++i) {
        char16_t x = FoldCase(ua[i]);
        char16_t y = FoldCase(ub[i]);
        // Final sigma compares equal to sigma.
        if (x == 0x03C2) x = 0x03C3;
        if (y == 0x03C2) y = 0x03C3;
        if (x != y) return false;
    }
    return true;
}

}  // namespace lexiloop
