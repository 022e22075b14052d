#pragma once
// Decodes UTF-8 into code points for glyph lookup and per-character metrics; malformed bytes
// become U+FFFD one byte at a time, so bad text never stops a draw.

#include <string_view>
#include <vector>

namespace lexiloop {

class Utf8 {
public:
    static std::vector<char32_t> Decode(std::string_view text);
};

}  // namespace lexiloop
