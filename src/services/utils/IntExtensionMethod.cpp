#include "services/utils/IntExtensionMethod.h"

namespace lexiloop {

std::string IntExtensionMethod::FormatWithComma(std::int64_t n) {
    // Work on the unsigned magnitude so the most negative value has one too.
    std::uint64_t magnitude = n < 0 ? 0 - static_cast<std::uint64_t>(n) : static_cast<std::uint64_t>(n);
    std::string digits = std::to_string(magnitude);
    std::string out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return n < 0 ? "-" + out : out;
}

}  // namespace lexiloop
