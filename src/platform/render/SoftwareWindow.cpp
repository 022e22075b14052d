#include "platform/render/SoftwareWindow.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

#include "platform/Log.h"
#include "platform/render/ChannelSwap.h"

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

// Rows copied straight, or with red and blue swapped, for the 32-bit surfaces X11 (and SDL's
// dummy driver) give; SDL's converting blit for any other.
bool SoftwareWindow::CopyOnto(SDL_Surface* surface, const std::uint32_t* pixels, int w, int h) {
    const Uint32 format = surface->format->format;
    const bool same = format == SDL_PIXELFORMAT_RGBA32 || format == SDL_PIXELFORMAT_XBGR8888;
    const bool swapped = format == SDL_PIXELFORMAT_BGRA32 || format == SDL_PIXELFORMAT_XRGB8888;
    if (!same && !swapped) {
        SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(pixels), w, h, 32, w * 4,
                                                                  SDL_PIXELFORMAT_RGBA32);
        if (!picture) return false;
        SDL_SetSurfaceBlendMode(picture, SDL_BLENDMODE_NONE);
        for (const SDL_Rect& r : rects_) {
            SDL_Rect at = r;
            SDL_BlitSurface(picture, &r, surface, &at);
        }
        SDL_FreeSurface(picture);
        return true;
    }
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return false;
    auto* base = static_cast<std::uint8_t*>(surface->pixels);
    for (const SDL_Rect& r : rects_)
        for (int y = r.y; y < r.y + r.h; ++y) {
            auto* to = reinterpret_cast<std::uint32_t*>(base + static_cast<std::size_t>(y) * surface->pitch) + r.x;
            const std::uint32_t* from = pixels + static_cast<std::size_t>(y) * w + r.x;
            if (same) std::memcpy(to, from, static_cast<std::size_t>(r.w) * 4);
            else channel_swap::SwapRedBlue(to, from, r.w);
        }
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    return true;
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
    const auto& changed = frame_->Changed();
    const bool whole = changed.empty() || surface != shown_ || surface->w != w || surface->h != h;
    shown_ = surface;
    rects_.clear();
    // Mid-resize the surface may be smaller than the frame.
    const PixelBox shown{0, 0, std::min(w, surface->w), std::min(h, surface->h)};
    const auto add = [&](const PixelBox& b) {
        const PixelBox c = b.Intersect(shown);
        if (!c.Empty()) rects_.push_back({c.x0, c.y0, c.x1 - c.x0, c.y1 - c.y0});
    };
    if (whole) add({0, 0, w, h});
    else
        for (const PixelBox& b : changed) add(b);
    if (rects_.empty()) return;
    if (!CopyOnto(surface, px.ScreenPixels(), w, h)) return;
    if (whole) SDL_UpdateWindowSurface(window_);
    else SDL_UpdateWindowSurfaceRects(window_, rects_.data(), static_cast<int>(rects_.size()));
}

}  // namespace lexiloop
