#pragma once

#include <functional>

union SDL_Event;

namespace lexiloop {

class ApplicationPause;
class Input;
class IRenderer;

// Turns SDL's window events into the engine's input: the left mouse button (and touches, which
// SDL reports as mouse events) as the primary pointer, the wheel, Escape and Android's back key
// as the back key, typed text. Pointer positions go through the renderer's letterbox mapping.
class SdlEventPump {
public:
    // Starts SDL text input so typed letters arrive as text events.
    SdlEventPump();
    ~SdlEventPump();
    SdlEventPump(const SdlEventPump&) = delete;
    SdlEventPump& operator=(const SdlEventPump&) = delete;

    // Drains SDL's queue; false once the window was asked to close.
    bool Pump(Input& input, const IRenderer* renderer, ApplicationPause* pause = nullptr);
    // One event; false for a quit request. `renderer` may be null (no letterbox mapping); focus
    // and minimise events go to `pause` when there is one.
    static bool Translate(const SDL_Event& event, Input& input, const IRenderer* renderer,
                          ApplicationPause* pause = nullptr);
};

}  // namespace lexiloop
