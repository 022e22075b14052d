#include "platform/render/OffscreenRenderer.h"

#include <SDL.h>

#include "platform/Log.h"

namespace lexiloop {

OffscreenRenderer::OffscreenRenderer(SDL_Renderer* renderer, SDL_Surface* surface, FontLibrary fonts)
    : SdlRenderer(renderer, nullptr, surface, std::move(fonts)) {}

std::unique_ptr<OffscreenRenderer> OffscreenRenderer::Create(int width, int height, FontLibrary fonts) {
    if (width <= 0 || height <= 0) {
        Log::Error(std::string("[OffscreenRenderer] Bad size ") + std::to_string(width) + "x" + std::to_string(height));
        return nullptr;
    }
    // ARGB8888 is the software renderer's native layout, so blits need no conversion.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) {
        Log::Error(std::string("[OffscreenRenderer] ") + std::string(SDL_GetError()));
        return nullptr;
    }
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) {
        Log::Error(std::string("[OffscreenRenderer] ") + std::string(SDL_GetError()));
        SDL_FreeSurface(surface);
        return nullptr;
    }
    return std::unique_ptr<OffscreenRenderer>(new OffscreenRenderer(renderer, surface, std::move(fonts)));
}

}  // namespace lexiloop
