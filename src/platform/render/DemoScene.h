#pragma once
// A small stand-in picture (a board of tiles, a letter wheel, text and gradients) drawn straight
// through IRenderer, for the screenshot flag until the game's own screens draw the frame.
// Tiles reveal over the first two seconds, so the time asked for shows in the picture.

#include "platform/render/IRenderer.h"

namespace lexiloop {

class DemoScene {
public:
    // Draws one frame `seconds` after the scene started; the caller begins and ends the frame.
    static void Draw(IRenderer& renderer, double seconds);
};

}  // namespace lexiloop
