#pragma once
// Number formatting for counters: digits grouped by three with commas, no culture rules.
#include <cstdint>
#include <string>

namespace lexiloop {

class IntExtensionMethod {
public:
    // 1234567 -> "1,234,567"; -1500 -> "-1,500".
    static std::string FormatWithComma(std::int64_t n);
};

// A counter's figure `t` (0 to 1) of the way from `from` to `to`, truncated towards `from` as a
// count-up shows whole numbers; exactly `to` at the end.
int CountStep(int from, int to, float t);

}  // namespace lexiloop
