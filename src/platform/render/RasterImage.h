#pragma once
// Pixels as RGBA bytes in memory, one uint32 each, as our compositor keeps its textures, glyphs
// and screen.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/render/ShapeRasterizer.h"

namespace lexiloop {

struct RasterImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
    bool opaque = false;  // every pixel has full alpha, so copies need no blending
    // Per row, its longest run of one opaque texel (a shape's inside, a flat picture's
    // span), blended as one colour; none for small images.
    struct Run {
        int from = 0, to = 0;
        std::uint32_t texel = 0;
    };
    std::vector<Run> runs;
    // A big filled shape is kept by rows instead of pixels until a draw needs its pixels
    // (turned or graded ones, or drawing into it).
    std::shared_ptr<const ShapeRows> shape;
};

}  // namespace lexiloop
