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

}  // namespace lexiloop
