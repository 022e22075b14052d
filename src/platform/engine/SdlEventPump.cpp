/*
 * Drains SDL's event queue and passes each event on as a pointer, wheel, key, text or pause call.
 * Pump loops over Translate, which holds no state and handles one event at a time. Text input is
 * switched on for the lifetime of the object, since SDL_TEXTINPUT events depend on it.
 */
#include "platform/engine/SdlEventPump.h"

#include <SDL.h>

#include "platform/engine/ApplicationPause.h"
#include "platform/engine/Input.h"
#include "platform/render/IRenderer.h"

namespace lexiloop {

namespace {

// Without a renderer the window coordinates pass through unchanged.
Vector2 Map(const IRenderer* renderer, int x, int y) {
    PointF p{static_cast<float>(x), static_cast<float>(y)};
    if (renderer) p = renderer->ScreenToTarget(p);
    return {p.x, p.y};
}

// Several SDL codes share one Key, such as Enter and keypad Enter. Letters and other unlisted keys
// all become Key::Other, so they cannot be told apart here; typed characters arrive through
// SDL_TEXTINPUT instead.
Key KeyOf(SDL_Keycode code) {
    switch (code) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK: return Key::Escape;
        case SDLK_BACKSPACE: return Key::Backspace;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return Key::Return;
        case SDLK_SPACE: return Key::Space;
        case SDLK_LEFT: return Key::Left;
        case SDLK_RIGHT: return Key::Right;
        case SDLK_UP: return Key::Up;
        case SDLK_DOWN: return Key::Down;
        case SDLK_F1:
        case SDLK_HELP: return Key::F1;
        default: return Key::Other;
    }
}

}  // namespace

SdlEventPump::SdlEventPump() { SDL_StartTextInput(); }

SdlEventPump::~SdlEventPump() { SDL_StopTextInput(); }

bool SdlEventPump::Translate(const SDL_Event& e, Input& input, const IRenderer* renderer, ApplicationPause* pause) {
    switch (e.type) {
        case SDL_QUIT: return false;
        case SDL_WINDOWEVENT:
            // With no pause object, window events are dropped and pumping goes on.
            if (!pause) break;
            switch (e.window.event) {
                case SDL_WINDOWEVENT_FOCUS_LOST:
                case SDL_WINDOWEVENT_MINIMIZED: pause->SetPaused(true); break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                case SDL_WINDOWEVENT_RESTORED: pause->SetPaused(false); break;
                default: break;
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button == SDL_BUTTON_LEFT) input.PointerDown(Map(renderer, e.button.x, e.button.y));
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT) input.PointerUp(Map(renderer, e.button.x, e.button.y));
            break;
        // Sent whether or not a button is held, so Input receives hovering moves too.
        case SDL_MOUSEMOTION: input.PointerMove(Map(renderer, e.motion.x, e.motion.y)); break;
        // SDL reports the opposite sign when the direction is flipped, so y is negated: a flipped
        // -1 becomes 1.
        case SDL_MOUSEWHEEL: input.Wheel(static_cast<float>(e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y)); break;
        case SDL_KEYDOWN:
            // Auto-repeat is dropped, so holding a key gives a single KeyDown until it is
            // released.
            if (!e.key.repeat) input.KeyDown(KeyOf(e.key.keysym.sym));
            break;
        case SDL_KEYUP: input.KeyUp(KeyOf(e.key.keysym.sym)); break;
        case SDL_TEXTINPUT: input.Text(e.text.text); break;
        default: break;
    }
    return true;
}

bool SdlEventPump::Pump(Input& input, const IRenderer* renderer, ApplicationPause* pause) {
    bool keepRunning = true;
    SDL_Event e;
    // A quit request does not end the loop: events queued behind it are still delivered, and the
    // result stays false whatever follows.
    while (SDL_PollEvent(&e))
        if (!Translate(e, input, renderer, pause)) keepRunning = false;
    return keepRunning;
}

}  // namespace lexiloop
