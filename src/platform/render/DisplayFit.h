#pragma once
// Keeps the game's window on the display: WindowFit's rule applied with SDL's displays, their
// usable areas (without the desktop's panels) and the window manager's frame. Needs SDL's video.
#include "platform/render/WindowPlacement.h"

struct SDL_Window;

namespace lexiloop {

class DisplayFit {
public:
    // Where a window about to open should go: the display it was last on (the one nearest its
    // remembered place), else the first. The frame is not known yet, so none is counted.
    static WindowPlacement BeforeOpening(const WindowPlacement& wanted);
    // Moves or shrinks an open window into the usable area of the display it is on, its frame
    // included; a fullscreen or maximised window is left alone. True when it changed.
    static bool Apply(SDL_Window* window);
};

}  // namespace lexiloop
