#pragma once

#include <functional>

namespace lexiloop {

class Engine;
class IRenderer;

// The desktop main loop: pumps window events into the engine, steps it by the real time since
// the last frame (at most `maxDelta`, so a stall does not fast-forward the game) and draws. With
// vsync the display paces it; otherwise it sleeps to hold `framesPerSecond`.
class FrameLoop {
public:
    struct Options {
        double framesPerSecond = 60;
        bool vsync = false;
        double maxDelta = 0.1;
        // Above zero, every frame advances the game by exactly this and nothing sleeps: a test
        // drives the real window loop as fast as it can, in the game time it expects.
        double fixedDelta = 0;
    };

    // Runs until the window closes or `keepRunning` (checked once per frame) says stop.
    static void Run(Engine& engine, IRenderer& renderer, Options options, const std::function<bool()>& keepRunning);
};

}  // namespace lexiloop
