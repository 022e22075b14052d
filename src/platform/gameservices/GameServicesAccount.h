#pragma once

#include <string>

namespace lexiloop {

// A game-services account: a name the player sees and a player id that never changes.
struct GameServicesAccount {
    std::string name;
    std::string playerId;
};

}  // namespace lexiloop
