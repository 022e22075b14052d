/*
 * Opens an SDL window with a renderer and keeps the drawing area matched to it. Create brings up
 * video, window and renderer in that order, falls back from accelerated to software drawing, and
 * records what it got. Each frame then starts in BeginFrame, which refreshes the area before the
 * base class begins drawing, and ends in Present. The recorded device name is what
 * SoftwareRasterizer later searches.
 */
#include "platform/render/WindowRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <array>

#include "platform/Log.h"
#include "platform/render/WindowPlacement.h"

namespace lexiloop {

namespace {

// The name the OpenGL driver gives itself, read through SDL so no GL headers are needed.
std::string GlDeviceName(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    const std::string name = info.name ? info.name : "";
    // The GL query needs an OpenGL driver and a current context; in other cases SDL's own driver
    // name has to do. The prefix test also accepts names such as "opengles2".
    if (name.rfind("opengl", 0) != 0 || !SDL_GL_GetCurrentContext()) return name;
    using GetString = const unsigned char* (*)(unsigned int);
    auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    constexpr unsigned int GL_RENDERER_NAME = 0x1F01;
    const unsigned char* text = get ? get(GL_RENDERER_NAME) : nullptr;
    return text ? std::string(reinterpret_cast<const char*>(text)) : name;
}

}  // namespace

WindowRenderer::WindowRenderer(SDL_Renderer* renderer, SDL_Window* window, FontLibrary fonts, bool accelerated,
                               bool vsync, std::string device)
    : SdlRenderer(renderer, window, std::move(fonts)), accelerated_(accelerated), vsync_(vsync),
      device_(std::move(device)) {
    // Gives the area a value before the first BeginFrame.
    RefreshArea();
}

std::unique_ptr<WindowRenderer> WindowRenderer::Create(const std::string& title, const WindowPlacement& placement,
                                                       FontLibrary fonts) {
    // Refused before SDL is touched, so there is nothing to undo on this path.
    if (placement.width <= 0 || placement.height <= 0) {
        Log::Error("[WindowRenderer] Bad size " + std::to_string(placement.width) + "x" +
                   std::to_string(placement.height));
        return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Error(std::string("[WindowRenderer] No video: ") + std::string(SDL_GetError()));
        return nullptr;
    }
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (placement.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_Window* window = SDL_CreateWindow(title.c_str(), placement.x.value_or(SDL_WINDOWPOS_CENTERED),
                                          placement.y.value_or(SDL_WINDOWPOS_CENTERED), placement.width,
                                          placement.height, flags);
    if (!window) {
        Log::Error(std::string("[WindowRenderer] Cannot open a window: ") + std::string(SDL_GetError()));
        // Each failure from here on undoes the steps that had succeeded, newest first, so a failed
        // Create leaves neither a window nor a video subsystem reference behind.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    // Smooth scaling of sprites drawn at sizes other than their texture's.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    bool accelerated = true;
    // Index -1 lets SDL pick the first driver that supports the requested flags.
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
    // Asked of the renderer itself, because the software fallback is created without requesting
    // vsync.
    const bool vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    std::string device = accelerated ? GlDeviceName(renderer) : std::string("software");
    // The constructor is private, so std::make_unique could not call it.
    return std::unique_ptr<WindowRenderer>(
        new WindowRenderer(renderer, window, std::move(fonts), accelerated, vsync, std::move(device)));
}

bool WindowRenderer::SoftwareRasterizer() const {
    static constexpr std::array<const char*, 4> names{"llvmpipe", "softpipe", "swrast", "Software Rasterizer"};
    // Looks for a substring, since drivers add details: "llvmpipe (LLVM 15.0.6, 256 bits)" matches
    // "llvmpipe". Case counts, so the "software" set by Create's fallback matches none of the
    // names; that case is told by Accelerated().
    return std::any_of(names.begin(), names.end(),
                       [&](const char* n) { return device_.find(n) != std::string::npos; });
}

SDL_Window* WindowRenderer::ReleaseWindow() { return DetachWindow(); }

void WindowRenderer::RefreshArea() {
    int ow = 0, oh = 0;
    // Output size is in pixels, which on a high-DPI display can exceed the window's size in screen
    // units.
    SDL_GetRendererOutputSize(Sdl(), &ow, &oh);
    // An empty output leaves the last good area in place.
    if (ow > 0 && oh > 0) SetScreenArea(0, 0, ow, oh);
}

void WindowRenderer::BeginFrame(Color clear) {
    // Must come before the base call, so that a frame following a resize is drawn for the new
    // size.
    RefreshArea();
    SdlRenderer::BeginFrame(clear);
}

void WindowRenderer::Present() { SDL_RenderPresent(Sdl()); }

}  // namespace lexiloop
