#pragma once

#include <functional>

namespace lexiloop {

class Engine;
class IRenderer;

// The desktop main loop: pumps window events into the engine, steps it by the real time since
// the last frame (at most `maxDelta`, so a stall does not fast-forward the game) and draws what
// changed. With vsync the display paces it; otherwise it waits for events up to the frame time
// to hold `framesPerSecond`, and longer once the screen has stopped changing.
class FrameLoop {
public:
    struct Options {
        double framesPerSecond = 60;
        bool vsync = false;
        double maxDelta = 0.1;
        // Above zero, every frame advances the game by exactly this and nothing sleeps: a test
        // drives the real window loop as fast as it can, in the game time it expects.
        double fixedDelta = 0;
        // While this says so, frames run back to back without waiting for the frame time: the
        // start-up's steps take a frame each and show only a loading bar.
        std::function<bool()> unpaced;
        // Told after each frame: its milliseconds from the step's start to the end of the
        // present, and whether anything was drawn.
        std::function<void(double ms, bool drawn)> onFrame;
    };

    // Runs until the window closes or `keepRunning` (checked once per frame) says stop.
    static void Run(Engine& engine, IRenderer& renderer, Options options, const std::function<bool()>& keepRunning);
};

}  // namespace lexiloop
