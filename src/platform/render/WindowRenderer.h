#pragma once
// The desktop window over SDL's accelerated renderer, with vsync where the machine offers it.
// The game area is the whole window (the canvases keep the layout portrait). It tells whether
// the "accelerated" renderer is really a software rasteriser (llvmpipe, softpipe, swrast), on
// which our own compositor is much cheaper.

#include <memory>
#include <string>

#include "platform/render/SdlRenderer.h"
#include "platform/render/WindowPlacement.h"

namespace lexiloop {

class WindowRenderer : public SdlRenderer {
public:
    // Null (with a log line) when no window can be opened, e.g. without a display.
    static std::unique_ptr<WindowRenderer> Create(const std::string& title, const WindowPlacement& placement,
                                                  FontLibrary fonts = FontLibrary());

    bool Accelerated() const { return accelerated_; }
    bool VSync() const { return vsync_; }
    // The OpenGL renderer's name ("llvmpipe (LLVM 15.0.6, 256 bits)"); empty when not known.
    const std::string& DeviceName() const { return device_; }
    bool SoftwareRasterizer() const;

    // Destroys the renderer and hands over the window, for another way of drawing into it.
    SDL_Window* ReleaseWindow();

    // Recomputes the game area for the window's current size; BeginFrame does it too.
    void RefreshArea();
    void BeginFrame(Color clear) override;

private:
    WindowRenderer(SDL_Renderer* renderer, SDL_Window* window, FontLibrary fonts, bool accelerated, bool vsync,
                   std::string device);
    void Present() override;

    bool accelerated_;
    bool vsync_;
    std::string device_;
};

}  // namespace lexiloop
