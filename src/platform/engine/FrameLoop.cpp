#include "platform/engine/FrameLoop.h"

#include <SDL.h>

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/engine/SdlEventPump.h"
#include "platform/render/IRenderer.h"

namespace lexiloop {

void FrameLoop::Run(Engine& engine, IRenderer& renderer, Options options, const std::function<bool()>& keepRunning) {
    SdlEventPump pump;
    engine.SetRenderer(&renderer);
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    const double frameTime = options.framesPerSecond > 0 ? 1.0 / options.framesPerSecond : 0.0;
    Uint64 last = SDL_GetPerformanceCounter();
    while (true) {
        if (!pump.Pump(engine.input(), &renderer, &engine.applicationPause())) break;
        if (keepRunning && !keepRunning()) break;
        engine.SetScreenSize({static_cast<float>(renderer.Width()), static_cast<float>(renderer.Height())});
        Uint64 now = SDL_GetPerformanceCounter();
        double dt = std::min(options.maxDelta, static_cast<double>(now - last) / frequency);
        last = now;
        if (options.fixedDelta > 0) dt = options.fixedDelta;
        engine.Step(dt);
        if (!options.vsync && frameTime > 0 && options.fixedDelta <= 0) {
            double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / frequency;
            if (spent < frameTime) SDL_Delay(static_cast<Uint32>((frameTime - spent) * 1000.0));
        }
    }
}

}  // namespace lexiloop
