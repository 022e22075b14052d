#pragma once
// Runs the work the game's services handed to the main thread (their answers, which a running
// game takes frame by frame) until none is left.
#include "app/Game.h"

namespace lexiloop::testing {

inline void Pump(Game& game) {
    while (game.RunMainThreadWork() > 0) {
    }
}

}  // namespace lexiloop::testing
