#pragma once

namespace lexiloop {

// What the game asks of the game-services platform when it initialises it.
struct GameServicesConfig {
    bool requestServerAuthCode = false;
    bool forceRefresh = false;
};

}  // namespace lexiloop
