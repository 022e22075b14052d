#include "platform/engine/SdlEventPump.h"

#include <SDL.h>

#include "platform/engine/ApplicationPause.h"
#include "platform/engine/Input.h"
#include "platform/render/DisplayFit.h"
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

// F11 or Alt+Enter, the desktop's usual keys for fullscreen.
bool IsFullscreenToggle(const SDL_KeyboardEvent& key) {
    const SDL_Keycode code = key.keysym.sym;
    return code == SDLK_F11 || ((code == SDLK_RETURN || code == SDLK_KP_ENTER) && (key.keysym.mod & KMOD_ALT));
}

// The game's window, as its last window event named it: a display event names none.
Uint32 gameWindowId = 0;

void ToggleFullscreen(SDL_Window* window) {
    if (!window) return;
    const bool full = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0;
    SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

}  // namespace

SdlEventPump::SdlEventPump() { SDL_StartTextInput(); }

SdlEventPump::~SdlEventPump() { SDL_StopTextInput(); }

bool SdlEventPump::Translate(const SDL_Event& e, Input& input, const IRenderer* renderer, ApplicationPause* pause) {
    switch (e.type) {
        case SDL_QUIT: return false;
        case SDL_WINDOWEVENT:
            gameWindowId = e.window.windowID;
            // Shown, or moved onto another display: it is fitted into that display's usable area.
            if (e.window.event == SDL_WINDOWEVENT_SHOWN || e.window.event == SDL_WINDOWEVENT_DISPLAY_CHANGED)
                DisplayFit::Apply(SDL_GetWindowFromID(e.window.windowID));
            if (!pause) break;
            switch (e.window.event) {
                case SDL_WINDOWEVENT_FOCUS_LOST:
                case SDL_WINDOWEVENT_MINIMIZED: pause->SetPaused(true); break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                case SDL_WINDOWEVENT_RESTORED: pause->SetPaused(false); break;
                default: break;
            }
            break;
        case SDL_DISPLAYEVENT:
            // A display connected, gone or turned: the window keeps to what is left.
            if (gameWindowId) DisplayFit::Apply(SDL_GetWindowFromID(gameWindowId));
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button == SDL_BUTTON_LEFT) input.PointerDown(Map(renderer, e.button.x, e.button.y));
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT) input.PointerUp(Map(renderer, e.button.x, e.button.y));
            break;
        case SDL_MOUSEMOTION: input.PointerMove(Map(renderer, e.motion.x, e.motion.y)); break;
        case SDL_MOUSEWHEEL: input.Wheel(static_cast<float>(e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y)); break;
        case SDL_KEYDOWN:
            if (IsFullscreenToggle(e.key)) {
                if (!e.key.repeat) ToggleFullscreen(SDL_GetWindowFromID(e.key.windowID));
                break;  // Alt+Enter is not the game's Return
            }
            if (!e.key.repeat) input.KeyDown(KeyOf(e.key.keysym.sym));
            break;
        case SDL_KEYUP:
            if (!IsFullscreenToggle(e.key)) input.KeyUp(KeyOf(e.key.keysym.sym));
            break;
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
