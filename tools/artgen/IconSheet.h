#pragma once
// Rasterises every SVG icon through librsvg onto one preview sheet, at a large and a small size,
// so the set can be judged side by side.
#include <filesystem>
#include <string>

namespace lexiloop::art {

class IconSheet {
public:
  static bool Write(const std::filesystem::path& iconDir, const std::string& pngPath);
};

}  // namespace lexiloop::art
