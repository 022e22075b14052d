#pragma once
// Opens the game's window with the best drawing the machine has: SDL's accelerated renderer on
// a GPU, our own compositor where there is none or where the "accelerated" renderer is a
// software rasteriser (OpenGL on llvmpipe costs several times the CPU and memory). A setting
// forces either.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/render/FontLibrary.h"
#include "platform/render/IRenderer.h"
#include "platform/render/WindowPlacement.h"

namespace lexiloop {

enum class RendererChoice { Auto, Gpu, Software };

class GameWindow {
public:
    // "auto", "gpu", "software"; nullopt for anything else.
    static std::optional<RendererChoice> ParseChoice(std::string_view text);
    // Null (with a log line) when no window can be opened at all, e.g. without a display.
    // The window is fitted into the display's usable area first (DisplayFit).
    static std::unique_ptr<IRenderer> Open(const std::string& title, const WindowPlacement& placement,
                                           RendererChoice choice = RendererChoice::Auto, FontLibrary fonts = FontLibrary());

private:
    static std::unique_ptr<IRenderer> OpenFitted(const std::string& title, const WindowPlacement& placement,
                                                 RendererChoice choice, FontLibrary fonts);
};

}  // namespace lexiloop
