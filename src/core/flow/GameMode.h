#pragma once

#include <cstdint>

namespace lexiloop {

// Which kind of level is being played; each mode keeps its own saved play data.
enum class GameMode : std::int32_t {
    Progress = 0,
    Repeat = 1,
    Daily = 2,
};

// "Progress", "Repeat" or "Daily", as analytics and the scenario driver name the mode.
constexpr const char* GameModeName(GameMode mode) {
    switch (mode) {
        case GameMode::Progress: return "Progress";
        case GameMode::Repeat: return "Repeat";
        case GameMode::Daily: return "Daily";
    }
    return "Progress";
}

}  // namespace lexiloop
