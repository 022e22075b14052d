#pragma once

namespace lexiloop {

// How a Game begins. The app starts through the loading scene; test rigs that bring the services
// up themselves open the main scene at once, as the start-up would have.
enum class GameStart {
    MainSceneOpen,     // main scene built, as after the start-up's scene load (test rigs)
    LoadingScene,      // the start-up sequence from its first step (the app)
    MainSceneAlone,    // the main scene opened without the loading scene before it
};

}  // namespace lexiloop
