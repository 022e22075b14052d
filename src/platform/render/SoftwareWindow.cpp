#include "platform/render/SoftwareWindow.h"

#include <SDL.h>

#include "platform/Log.h"

namespace lexiloop {

SoftwareWindow::SoftwareWindow(SDL_Window* window, std::unique_ptr<OffscreenRenderer> frame)
    : window_(window), frame_(std::make_unique<RetainedFrame>(std::move(frame))) {
    RefreshArea();
}

SoftwareWindow::~SoftwareWindow() {
    frame_.reset();
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

std::unique_ptr<SoftwareWindow> SoftwareWindow::Create(const std::string& title, const WindowPlacement& placement,
                                                       FontLibrary fonts) {
    if (placement.width <= 0 || placement.height <= 0) {
        Log::Error("[SoftwareWindow] Bad size " + std::to_string(placement.width) + "x" +
                   std::to_string(placement.height));
        return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Error(std::string("[SoftwareWindow] No video: ") + SDL_GetError());
        return nullptr;
    }
    Uint32 flags = SDL_WINDOW_RESIZABLE;
    if (placement.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_Window* window = SDL_CreateWindow(title.c_str(), placement.x.value_or(SDL_WINDOWPOS_CENTERED),
                                          placement.y.value_or(SDL_WINDOWPOS_CENTERED), placement.width,
                                          placement.height, flags);
    if (!window) {
        Log::Error(std::string("[SoftwareWindow] Cannot open a window: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    return Adopt(window, std::move(fonts));
}

std::unique_ptr<SoftwareWindow> SoftwareWindow::Adopt(SDL_Window* window, FontLibrary fonts) {
    // Else SDL may back the surface with an OpenGL texture, and on Linux first opens a test
    // context to decide: on a software rasteriser that alone costs ~90 MB and ~300 ms.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    auto frame = OffscreenRenderer::Create(std::max(1, w), std::max(1, h), std::move(fonts));
    if (!frame || !SDL_GetWindowSurface(window)) {
        Log::Error(std::string("[SoftwareWindow] Cannot draw into the window: ") + SDL_GetError());
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    return std::unique_ptr<SoftwareWindow>(new SoftwareWindow(window, std::move(frame)));
}

void SoftwareWindow::RefreshArea() {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    if (w > 0 && h > 0) frame_->Resize(w, h);
}

PointF SoftwareWindow::ScreenToTarget(PointF screen) const { return screen; }

void SoftwareWindow::BeginFrame(Color clear) {
    RefreshArea();
    frame_->BeginFrame(clear);
}

void SoftwareWindow::EndFrame() {
    frame_->EndFrame();
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (!surface) {
        Log::Warning(std::string("[SoftwareWindow] No window surface: ") + SDL_GetError());
        return;
    }
    // The frame's own memory goes straight onto the window surface: one copy of the changed
    // areas, converting the channel order on the way. A frame that changed nothing was asked
    // for because the window lost its contents, so it goes whole.
    const OffscreenRenderer& px = frame_->Frame();
    const int w = px.ScreenWidth(), h = px.ScreenHeight();
    SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(px.ScreenPixels()), w, h, 32,
                                                              w * 4, SDL_PIXELFORMAT_RGBA32);
    if (!picture) return;
    SDL_SetSurfaceBlendMode(picture, SDL_BLENDMODE_NONE);
    const auto& changed = frame_->Changed();
    const bool whole = changed.empty() || surface != shown_ || surface->w != w || surface->h != h;
    shown_ = surface;
    rects_.clear();
    if (whole) rects_.push_back({0, 0, w, h});
    else
        for (const PixelBox& b : changed) rects_.push_back({b.x0, b.y0, b.x1 - b.x0, b.y1 - b.y0});
    for (const SDL_Rect& r : rects_) {
        SDL_Rect at = r;
        SDL_BlitSurface(picture, &r, surface, &at);
    }
    SDL_FreeSurface(picture);
    if (whole) SDL_UpdateWindowSurface(window_);
    else SDL_UpdateWindowSurfaceRects(window_, rects_.data(), static_cast<int>(rects_.size()));
}

}  // namespace lexiloop
