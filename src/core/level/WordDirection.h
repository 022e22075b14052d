/*
 * The axis a board word runs along: x rises, or y falls.
 */
#pragma once

#include <cstdint>

namespace lexiloop {

enum class WordDirection : std::int32_t {
    Horizontal = 0,
    Vertical = 1,
};

}  // namespace lexiloop
