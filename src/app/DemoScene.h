#pragma once
// A small stand-in scene (a board of tiles, a letter wheel with a swipe, text and gradients)
// built from engine nodes and tweens, for the screenshot flag until the game's own screens are
// in the engine. Tiles reveal over the first two seconds of game time, so the time asked for
// shows in the picture. The engine owns every node it makes.

namespace lexiloop {

class Engine;

class DemoScene {
public:
    static void Build(Engine& engine);
};

}  // namespace lexiloop
