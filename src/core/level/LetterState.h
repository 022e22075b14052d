#pragma once

#include <cstdint>

namespace lexiloop {

// Reveal state of a board cell; it only ever moves forward during play.
enum class LetterState : std::int32_t {
    Hidden = 0,
    Hint = 1,
    Revealed = 2,
};

}  // namespace lexiloop
