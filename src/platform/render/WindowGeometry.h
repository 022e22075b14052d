#pragma once
// The window's size, position and fullscreen state, kept between runs in a small file of the
// config folder ("width height x y fullscreen"), so the game opens where the player left it.
#include <filesystem>
#include <optional>

#include "platform/render/IRenderer.h"
#include "platform/render/WindowPlacement.h"

namespace lexiloop {

class WindowGeometry {
public:
    static constexpr const char* FILE_NAME = "window.conf";
    static constexpr int MIN_SIDE = 100;
    static constexpr int MAX_SIDE = 16384;

    // nullopt when the file is missing or does not hold a usable geometry.
    static std::optional<WindowPlacement> Load(const std::filesystem::path& file);
    // False (with a log line) when it cannot be written.
    static bool Save(const std::filesystem::path& file, const WindowPlacement& placement);
    // Where an open game window is now; while fullscreen, its windowed size and place stay those
    // of `before`. nullopt for a renderer without a window.
    static std::optional<WindowPlacement> Of(IRenderer& window, const WindowPlacement& before);
};

}  // namespace lexiloop
