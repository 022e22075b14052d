#include "platform/engine/FrameLoop.h"

#include <SDL.h>

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/engine/SdlEventPump.h"
#include "platform/render/IRenderer.h"

namespace lexiloop {

namespace {

// Window events that change what must be on screen, seen as SDL queues them.
struct WindowWatch {
    bool redraw = false;
    bool minimized = false;

    static int OnEvent(void* self, SDL_Event* e) {
        auto& w = *static_cast<WindowWatch*>(self);
        if (e->type != SDL_WINDOWEVENT) return 0;
        switch (e->window.event) {
            case SDL_WINDOWEVENT_MINIMIZED:
            case SDL_WINDOWEVENT_HIDDEN: w.minimized = true; break;
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_SHOWN:
            case SDL_WINDOWEVENT_MAXIMIZED:
            case SDL_WINDOWEVENT_EXPOSED:
            case SDL_WINDOWEVENT_SIZE_CHANGED:
                w.minimized = false;
                w.redraw = true;
                break;
            default: break;
        }
        return 0;
    }
};

// A screen left unchanged this many frames is checked less often: any input still wakes the
// loop at once, and each frame steps by the real time since the last, so tweens and timers
// keep time.
constexpr int IDLE_AFTER_FRAMES = 30;
constexpr double IDLE_CHECK_SECONDS = 0.05;
constexpr double MINIMIZED_CHECK_SECONDS = 0.25;
// Unpaced frames (the start-up's) are drawn at most this often: each drawn frame would hold up
// the work behind it, and a loading bar needs no more.
constexpr double UNPACED_DRAW_SECONDS = 1.0 / 30;

}  // namespace

void FrameLoop::Run(Engine& engine, IRenderer& renderer, Options options, const std::function<bool()>& keepRunning) {
    SdlEventPump pump;
    WindowWatch watch;
    SDL_AddEventWatch(&WindowWatch::OnEvent, &watch);
    struct Unwatch {
        WindowWatch* w;
        ~Unwatch() { SDL_DelEventWatch(&WindowWatch::OnEvent, w); }
    } unwatch{&watch};
    engine.SetRenderer(&renderer);
    engine.skipUnchangedFrames = true;
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    const double frameTime = options.framesPerSecond > 0 ? 1.0 / options.framesPerSecond : 0.0;
    Uint64 last = SDL_GetPerformanceCounter();
    Uint64 lastDrawn = 0;
    int unchanged = 0;
    while (true) {
        if (!pump.Pump(engine.input(), &renderer, &engine.applicationPause())) break;
        if (keepRunning && !keepRunning()) break;
        if (watch.redraw) {
            watch.redraw = false;
            engine.InvalidateFrame();
        }
        Uint64 now = SDL_GetPerformanceCounter();
        double dt = std::min(options.maxDelta, static_cast<double>(now - last) / frequency);
        last = now;
        if (options.fixedDelta > 0) dt = options.fixedDelta;
        // A minimised window shows nothing: the game runs on, undrawn, at a slow beat.
        const bool wasUnpaced = options.unpaced && options.unpaced();
        const bool drawDue = static_cast<double>(now - lastDrawn) / frequency >= UNPACED_DRAW_SECONDS;
        engine.drawEachFrame = !watch.minimized && (!wasUnpaced || drawDue);
        engine.Step(dt);
        const bool unpaced = options.unpaced && options.unpaced();
        // The frame that ends the unpaced run is shown at once, whether or not one was due.
        if (!watch.minimized && !engine.drawEachFrame && !unpaced) engine.RenderFrame();
        if (!watch.minimized && (engine.drawEachFrame || !unpaced)) lastDrawn = now;
        unchanged = engine.frameDrawn() ? 0 : unchanged + 1;
        if (options.onFrame)
            options.onFrame(static_cast<double>(SDL_GetPerformanceCounter() - now) / frequency * 1000.0, engine.frameDrawn());
        if (options.fixedDelta > 0 || unpaced) continue;
        double wait = 0;
        if (watch.minimized) wait = MINIMIZED_CHECK_SECONDS;
        else if (unchanged >= IDLE_AFTER_FRAMES) wait = IDLE_CHECK_SECONDS;
        else if (!(options.vsync && engine.frameDrawn()) && frameTime > 0) wait = frameTime;  // vsync paced it
        const double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / frequency;
        if (wait > spent) SDL_WaitEventTimeout(nullptr, static_cast<int>((wait - spent) * 1000.0));
    }
    engine.drawEachFrame = true;
}

}  // namespace lexiloop
