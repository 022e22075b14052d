/*
 * Turns numbers into grouped text and works out the in-between figures of a running counter.
 */
#include "services/utils/IntExtensionMethod.h"

namespace lexiloop {

std::string IntExtensionMethod::FormatWithComma(std::int64_t n) {
    // Work on the unsigned magnitude so the most negative value has one too.
    std::uint64_t magnitude = n < 0 ? 0 - static_cast<std::uint64_t>(n) : static_cast<std::uint64_t>(n);
    std::string digits = std::to_string(magnitude);
    std::string out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in where the digits left are a multiple of three: 1234567 gets one before
        // the 2 and one before the 5.
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return n < 0 ? "-" + out : out;
}

int CountStep(int from, int to, float t) {
    if (t >= 1.0f) return to;
    if (t <= 0.0f) return from;
    // Subtracting as doubles avoids int overflow. From 10 to 15 at 0.5 adds 2.5 cut to 2, giving
    // 12.
    const double span = static_cast<double>(to) - static_cast<double>(from);
    return from + static_cast<int>(span * static_cast<double>(t));
}

}  // namespace lexiloop
