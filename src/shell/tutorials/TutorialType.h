#pragma once

#include <cstdint>
#include <string>

namespace lexiloop {

// The one-time tutorials; the names appear in analytics event names.
enum class TutorialType : std::int32_t {
    Swipe = 0,
    Hint = 1,
    Dart = 2,
    MultipleHint = 3,
};

// Enumerator name ("Dart"); a value outside the enumeration gives its decimal number.
std::string ToString(TutorialType type);

}  // namespace lexiloop
