#include "platform/render/DisplayFit.h"

#include <SDL.h>

#include <climits>
#include <string>

#include "platform/Log.h"
#include "platform/render/WindowFit.h"

namespace lexiloop {

namespace {

WindowFit::Area UsableArea(int display) {
    SDL_Rect r{};
    if (SDL_GetDisplayUsableBounds(display, &r) != 0 && SDL_GetDisplayBounds(display, &r) != 0) return {};
    return {r.x, r.y, r.w, r.h};
}

// The display whose area holds the window's centre, else the one nearest to it.
int DisplayOf(const WindowPlacement& p) {
    const int count = SDL_GetNumVideoDisplays();
    if (count <= 1 || !p.x || !p.y) return 0;
    const long long cx = *p.x + p.width / 2, cy = *p.y + p.height / 2;
    int best = 0;
    long long bestDistance = LLONG_MAX;
    for (int i = 0; i < count; ++i) {
        SDL_Rect r{};
        if (SDL_GetDisplayBounds(i, &r) != 0) continue;
        const long long dx = cx < r.x ? r.x - cx : cx >= r.x + r.w ? cx - (r.x + r.w - 1) : 0;
        const long long dy = cy < r.y ? r.y - cy : cy >= r.y + r.h ? cy - (r.y + r.h - 1) : 0;
        const long long distance = dx * dx + dy * dy;
        if (distance < bestDistance) best = i, bestDistance = distance;
    }
    return best;
}

std::string Describe(const WindowPlacement& p) {
    return std::to_string(p.width) + "x" + std::to_string(p.height) + " at " + std::to_string(p.x.value_or(0)) + "," +
           std::to_string(p.y.value_or(0));
}

}  // namespace

WindowPlacement DisplayFit::BeforeOpening(const WindowPlacement& wanted) {
    if (wanted.fullscreen) return wanted;
    const WindowFit::Area usable = UsableArea(DisplayOf(wanted));
    WindowPlacement fitted = WindowFit::Fit(wanted, usable);
    // Left for SDL to centre when it asked for no place and fits as it is.
    if (!wanted.x && !wanted.y && fitted.width == wanted.width && fitted.height == wanted.height) return wanted;
    if (fitted.width != wanted.width || fitted.height != wanted.height || fitted.x != wanted.x || fitted.y != wanted.y)
        Log::Info("[DisplayFit] " + Describe(wanted) + " fitted into the display: " + Describe(fitted));
    return fitted;
}

bool DisplayFit::Apply(SDL_Window* window) {
    if (!window) return false;
    const Uint32 flags = SDL_GetWindowFlags(window);
    if (flags & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED)) return false;
    const int display = SDL_GetWindowDisplayIndex(window);
    if (display < 0) return false;
    WindowFit::Frame frame;
    if (SDL_GetWindowBordersSize(window, &frame.top, &frame.left, &frame.bottom, &frame.right) != 0) frame = {};
    WindowPlacement now;
    SDL_GetWindowSize(window, &now.width, &now.height);
    int x = 0, y = 0;
    SDL_GetWindowPosition(window, &x, &y);
    now.x = x;
    now.y = y;
    const WindowPlacement fitted = WindowFit::Fit(now, UsableArea(display), frame);
    if (fitted.width == now.width && fitted.height == now.height && fitted.x == now.x && fitted.y == now.y) return false;
    Log::Info("[DisplayFit] The window (" + Describe(now) + ") did not fit its display: " + Describe(fitted));
    if (fitted.width != now.width || fitted.height != now.height) SDL_SetWindowSize(window, fitted.width, fitted.height);
    SDL_SetWindowPosition(window, *fitted.x, *fitted.y);
    return true;
}

}  // namespace lexiloop
