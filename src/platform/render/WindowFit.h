#pragma once
// Where a window may go on a display: inside the display's usable area (without the desktop's
// panels), its frame included. A window larger than that area shrinks to fit, keeping its
// shape, so a portrait window stays portrait; one placed partly or wholly off the area moves
// back onto it. Plain arithmetic; DisplayFit applies it to a real window.
#include "platform/render/WindowPlacement.h"

namespace lexiloop {

class WindowFit {
public:
    struct Area {
        int x = 0, y = 0, width = 0, height = 0;
    };
    // What the window manager's frame adds round the window's inside.
    struct Frame {
        int top = 0, left = 0, bottom = 0, right = 0;
    };

    // `wanted` fitted into `usable`; a placement with no position is centred in it. Fullscreen
    // placements, and an area too small to mean anything, come back as they were.
    static WindowPlacement Fit(const WindowPlacement& wanted, const Area& usable, const Frame& frame);
    static WindowPlacement Fit(const WindowPlacement& wanted, const Area& usable);
};

}  // namespace lexiloop
