#pragma once

#include <cstdint>
#include <string>

namespace lexiloop {

// Which weekly event runs; stored in the saved game as its number.
enum class WeeklyEventType : std::int32_t {
    None = 0,
    HintUse = 1,
    WordFind = 2,
    LevelFinish = 3,
};

// Enumerator name ("WordFind"); a value outside the enumeration gives its decimal number.
std::string ToString(WeeklyEventType type);

}  // namespace lexiloop
