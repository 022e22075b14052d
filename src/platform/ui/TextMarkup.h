#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/Color.h"

namespace lexiloop {

// Inline colour markup of UI texts: "Swipe <color=yellow>CAT</color>" or <color=#RRGGBB[AA]>.
// Tags nest; an unknown or malformed tag stays in the text as typed.
class TextMarkup {
public:
    struct Run {
        std::string text;
        Color color;
        bool operator==(const Run&) const = default;
    };

    static std::vector<Run> Parse(std::string_view text, Color baseColor);
    // Named colours of the markup (lower case) and #hex forms; empty when not a colour.
    static std::optional<Color> ParseColor(std::string_view value);
    // The UTF-8 text cut into one string per code point; an ill-formed run is one piece, as the
    // codec decodes it to one U+FFFD.
    static std::vector<std::string> SplitCodePoints(std::string_view utf8);
};

}  // namespace lexiloop
