#pragma once
// Draws the generated shapes (rounded rectangles, circles, rings, soft shadows) as white pixels
// whose alpha is the coverage, from signed distances, so edges are smooth at any size.

#include "platform/render/PixelBuffer.h"
#include "platform/render/ShapeSpec.h"

namespace lexiloop {

class ShapeRasterizer {
public:
    // Empty buffer for a spec without area.
    static PixelBuffer Render(const ShapeSpec& shape);
};

}  // namespace lexiloop
