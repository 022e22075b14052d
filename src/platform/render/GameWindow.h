#pragma once
// Opens the game's window with the best drawing the machine has: SDL's accelerated renderer when
// a GPU is there, otherwise our own compositor on the window surface.

#include <memory>
#include <string>

#include "platform/render/IRenderer.h"

namespace lexiloop {

class GameWindow {
public:
    // Null (with a log line) when no window can be opened at all, e.g. without a display.
    static std::unique_ptr<IRenderer> Open(const std::string& title, int width, int height);
};

}  // namespace lexiloop
