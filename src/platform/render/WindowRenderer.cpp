#include "platform/render/WindowRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/Log.h"

namespace lexiloop {

WindowRenderer::WindowRenderer(SDL_Renderer* renderer, SDL_Window* window, FontLibrary fonts, int width,
                               int height, bool accelerated, bool vsync)
    : SdlRenderer(renderer, window, std::move(fonts)),
      aspect_(static_cast<float>(width) / static_cast<float>(height)),
      accelerated_(accelerated),
      vsync_(vsync) {
    RefreshArea();
}

std::unique_ptr<WindowRenderer> WindowRenderer::Create(const std::string& title, int width, int height,
                                                       FontLibrary fonts) {
    if (width <= 0 || height <= 0) {
        Log::Error(std::string("[WindowRenderer] Bad size ") + std::to_string(width) + "x" + std::to_string(height));
        return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Error(std::string("[WindowRenderer] No video: ") + std::string(SDL_GetError()));
        return nullptr;
    }
    SDL_Window* window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                          height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        Log::Error(std::string("[WindowRenderer] Cannot open a window: ") + std::string(SDL_GetError()));
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    // Smooth scaling of sprites drawn at sizes other than their texture's.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    bool accelerated = true;
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer) {
        accelerated = false;
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer) {
        Log::Error(std::string("[WindowRenderer] No renderer: ") + std::string(SDL_GetError()));
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    const bool vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    return std::unique_ptr<WindowRenderer>(
        new WindowRenderer(renderer, window, std::move(fonts), width, height, accelerated, vsync));
}

void WindowRenderer::RefreshArea() {
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(Sdl(), &ow, &oh);
    if (ow <= 0 || oh <= 0) return;
    int w = ow, h = static_cast<int>(std::lround(ow / aspect_));
    if (h > oh) {
        h = oh;
        w = static_cast<int>(std::lround(oh * aspect_));
    }
    SetScreenArea((ow - w) / 2, (oh - h) / 2, w, h);
}

void WindowRenderer::BeginFrame(Color clear) {
    RefreshArea();
    SdlRenderer::BeginFrame(clear);
}

void WindowRenderer::Present() { SDL_RenderPresent(Sdl()); }

}  // namespace lexiloop
