#include "platform/render/SoftwareWindow.h"

#include <SDL.h>

#include <cmath>

#include "platform/Log.h"

namespace lexiloop {

SoftwareWindow::SoftwareWindow(SDL_Window* window, std::unique_ptr<OffscreenRenderer> frame, float aspect)
    : window_(window), frame_(std::move(frame)), aspect_(aspect) {
    RefreshArea();
}

SoftwareWindow::~SoftwareWindow() {
    frame_.reset();
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

std::unique_ptr<SoftwareWindow> SoftwareWindow::Create(const std::string& title, int width, int height,
                                                       FontLibrary fonts) {
    if (width <= 0 || height <= 0) {
        Log::Error("[SoftwareWindow] Bad size " + std::to_string(width) + "x" + std::to_string(height));
        return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Error(std::string("[SoftwareWindow] No video: ") + SDL_GetError());
        return nullptr;
    }
    SDL_Window* window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                          height, SDL_WINDOW_RESIZABLE);
    auto frame = OffscreenRenderer::Create(width, height, std::move(fonts));
    if (!window || !frame) {
        Log::Error(std::string("[SoftwareWindow] Cannot open a window: ") + SDL_GetError());
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    return std::unique_ptr<SoftwareWindow>(
        new SoftwareWindow(window, std::move(frame), static_cast<float>(width) / static_cast<float>(height)));
}

void SoftwareWindow::RefreshArea() {
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    if (ww <= 0 || wh <= 0) return;
    int w = ww, h = static_cast<int>(std::lround(ww / aspect_));
    if (h > wh) {
        h = wh;
        w = static_cast<int>(std::lround(wh * aspect_));
    }
    areaX_ = (ww - w) / 2;
    areaY_ = (wh - h) / 2;
    frame_->Resize(std::max(1, w), std::max(1, h));
}

PointF SoftwareWindow::ScreenToTarget(PointF screen) const {
    return {screen.x - static_cast<float>(areaX_), screen.y - static_cast<float>(areaY_)};
}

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
    PixelBuffer pixels = frame_->ReadPixels();
    SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormatFrom(pixels.Data(), pixels.Width(), pixels.Height(), 32,
                                                              pixels.Width() * 4, SDL_PIXELFORMAT_RGBA32);
    if (!picture) return;
    SDL_SetSurfaceBlendMode(picture, SDL_BLENDMODE_NONE);
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));  // the bars
    SDL_Rect at{areaX_, areaY_, pixels.Width(), pixels.Height()};
    SDL_BlitSurface(picture, nullptr, surface, &at);
    SDL_FreeSurface(picture);
    SDL_UpdateWindowSurface(window_);
}

}  // namespace lexiloop
