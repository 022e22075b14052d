#pragma once
// Draws into a software surface in memory: no display, no GPU. Used for screenshots, the shared
// puzzle picture and render tests; ReadPixels on the screen target reads the surface.

#include <memory>

#include "platform/render/SdlRenderer.h"

namespace lexiloop {

class OffscreenRenderer : public SdlRenderer {
public:
    // Null (with a log line) if SDL cannot make the surface or its renderer.
    static std::unique_ptr<OffscreenRenderer> Create(int width, int height, FontLibrary fonts = FontLibrary());

private:
    OffscreenRenderer(SDL_Renderer* renderer, SDL_Surface* surface, FontLibrary fonts);
};

}  // namespace lexiloop
