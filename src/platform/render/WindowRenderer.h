#pragma once
// The desktop window: accelerated with vsync where the machine offers it, SDL's software
// renderer otherwise. The game keeps the aspect of the size it was opened with; other window
// shapes get black bars and the game area is centred (letterboxing).

#include <memory>
#include <string>

#include "platform/render/SdlRenderer.h"

namespace lexiloop {

class WindowRenderer : public SdlRenderer {
public:
    // Null (with a log line) when no window can be opened, e.g. without a display.
    static std::unique_ptr<WindowRenderer> Create(const std::string& title, int width, int height,
                                                  FontLibrary fonts = FontLibrary());

    bool Accelerated() const { return accelerated_; }
    bool VSync() const { return vsync_; }

    // Recomputes the game area for the window's current size; BeginFrame does it too.
    void RefreshArea();
    void BeginFrame(Color clear) override;

private:
    WindowRenderer(SDL_Renderer* renderer, SDL_Window* window, FontLibrary fonts, int width, int height,
                   bool accelerated, bool vsync);
    void Present() override;

    float aspect_;  // width / height of the game area
    bool accelerated_;
    bool vsync_;
};

}  // namespace lexiloop
