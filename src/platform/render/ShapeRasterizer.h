#pragma once
// Draws the generated shapes (rounded rectangles, circles, rings, soft shadows) as white pixels
// whose alpha is the coverage, from signed distances, so edges are smooth at any size.

#include "platform/render/PixelBuffer.h"
#include "platform/render/ShapeParams.h"

namespace lexiloop {

class ShapeRasterizer {
public:
    // Empty buffer for a shape without area.
    static PixelBuffer Render(const ShapeParams& shape);
};

}  // namespace lexiloop
