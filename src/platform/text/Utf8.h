#pragma once
// The one UTF-8 codec of the game and the platform. Well-formed means RFC 3629: no overlong
// forms, no surrogates (U+D800..U+DFFF), nothing above U+10FFFF. Bad input is never refused:
// each maximal ill-formed run (the longest start of a sequence that could still have been
// valid, or one stray byte) becomes one U+FFFD, so every reader counts damaged text alike.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace lexiloop {

class Utf8 {
public:
    static constexpr char32_t REPLACEMENT = 0xFFFD;

    struct Step {
        char32_t codePoint;  // REPLACEMENT when the bytes were ill-formed
        std::size_t length;  // bytes taken, at least 1
        bool valid;
    };
    // The code point starting at text[at] (at < text.size()).
    static Step DecodeOne(std::string_view text, std::size_t at);
    static std::vector<char32_t> Decode(std::string_view text);
    static bool IsValid(std::string_view text);

    // Surrogates and values above U+10FFFF are written as U+FFFD.
    static void Append(std::string& out, char32_t codePoint);

    // UTF-16 forms for cells that hold one UTF-16 unit; a lone surrogate unit becomes U+FFFD.
    static std::u16string ToUtf16(std::string_view utf8);
    static std::string FromUtf16(std::u16string_view utf16);
};

}  // namespace lexiloop
