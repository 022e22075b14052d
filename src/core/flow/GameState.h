#pragma once

#include <cstdint>

namespace lexiloop {

// Which screen the player is on; play-screen input is taken only in Playing.
enum class GameState : std::int32_t {
    None = 0,
    Intro = 1,
    Init = 2,
    Playing = 3,
    PausedPlay = 4,
    Complete = 5,
    Results = 6,
};

}  // namespace lexiloop
