#pragma once

#include <cstdint>

namespace lexiloop {

// Which kind of level is being played; each mode keeps its own saved play data.
enum class GameMode : std::int32_t {
    Progress = 0,
    Repeat = 1,
    Daily = 2,
};

}  // namespace lexiloop
