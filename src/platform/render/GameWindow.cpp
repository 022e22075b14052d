#include "platform/render/GameWindow.h"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <utility>

#include "platform/Log.h"
#include "platform/render/DisplayFit.h"
#include "platform/render/SoftwareWindow.h"
#include "platform/render/WindowRenderer.h"

namespace lexiloop {

namespace {

// OpenGL runs on a GPU only through a kernel graphics device; without one Mesa would draw with
// llvmpipe, and merely opening its context costs ~90 MB and a few hundred milliseconds.
bool HasGpuDevice() {
    if (const char* soft = std::getenv("LIBGL_ALWAYS_SOFTWARE"); soft && std::string_view(soft) == "1") return false;
    std::error_code ec;
    // With the error_code a missing /dev/dri gives an end iterator, so the loop is skipped instead
    // of throwing.
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec))
        if (entry.path().filename().string().rfind("renderD", 0) == 0) return true;
    return std::filesystem::exists("/dev/nvidia0", ec);
}

}  // namespace

std::optional<RendererChoice> GameWindow::ParseChoice(std::string_view text) {
    if (text == "auto") return RendererChoice::Auto;
    if (text == "gpu") return RendererChoice::Gpu;
    if (text == "software") return RendererChoice::Software;
    return std::nullopt;
}

std::unique_ptr<IRenderer> GameWindow::Open(const std::string& title, const WindowPlacement& wanted,
                                            RendererChoice choice, FontLibrary fonts) {
    // A remembered or asked-for window larger than the display, or off it, opens on it instead.
    // The hold on SDL's video lasts over the opening, so it is brought up once.
    const bool video = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    const WindowPlacement placement = video ? DisplayFit::BeforeOpening(wanted) : wanted;
    auto window = OpenFitted(title, placement, choice, std::move(fonts));
    if (video) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return window;
}

std::unique_ptr<IRenderer> GameWindow::OpenFitted(const std::string& title, const WindowPlacement& placement,
                                                  RendererChoice choice, FontLibrary fonts) {
    if (choice == RendererChoice::Software) return SoftwareWindow::Create(title, placement, std::move(fonts));
    if (choice == RendererChoice::Auto && !HasGpuDevice()) {
        Log::Info("[GameWindow] No GPU device; drawing in software");
        return SoftwareWindow::Create(title, placement, std::move(fonts));
    }
    auto gpu = WindowRenderer::Create(title, placement, fonts);
    if (!gpu) return nullptr;
    if (choice == RendererChoice::Gpu) {
        Log::Info("[GameWindow] Drawing with " + gpu->DeviceName());
        return gpu;
    }
    if (gpu->Accelerated() && !gpu->SoftwareRasterizer()) {
        Log::Info("[GameWindow] Drawing with " + gpu->DeviceName());
        return gpu;
    }
    Log::Info("[GameWindow] " + gpu->DeviceName() + " is no GPU; drawing in software");
    SDL_Window* window = gpu->ReleaseWindow();
    gpu.reset();
    return SoftwareWindow::Adopt(window, std::move(fonts));
}

}  // namespace lexiloop
