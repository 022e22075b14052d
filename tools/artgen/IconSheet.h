#pragma once
// Rasterises every SVG icon through librsvg onto one preview sheet, at a large and a small size,
// so the set can be judged side by side.
#include <filesystem>
#include <string>

namespace lexiloop::art {

class IconSheet {
public:
  static bool Write(const std::filesystem::path& iconDir, const std::string& pngPath);
  // One SVG drawn as a square PNG of `size` pixels (the desktop icon's PNG sizes).
  static bool Render(const std::filesystem::path& svg, int size, const std::string& pngPath);
};

}  // namespace lexiloop::art
