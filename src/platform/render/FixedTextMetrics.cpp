/*
 * Gives each decoded code point the same advance, so three at size 20 yield three twelves.
 */
#include "platform/render/FixedTextMetrics.h"

#include "platform/render/Utf8.h"

namespace lexiloop {

std::vector<float> FixedTextMetrics::Advances(FontStyle, float pixelSize, std::string_view utf8) {
    return std::vector<float>(Utf8::Decode(utf8).size(), pixelSize * ADVANCE);
}

}  // namespace lexiloop
