#pragma once
// Turns an SVG file into pixels at a requested size (aspect kept, centred), through librsvg and
// cairo. Stateless; renderers cache the results per size.

#include <string>

#include "platform/render/PixelBuffer.h"

namespace lexiloop {

class SvgRasterizer {
public:
    // Empty buffer (and a log line) when the file is missing or not valid SVG.
    static PixelBuffer Rasterize(const std::string& path, int width, int height);
};

}  // namespace lexiloop
