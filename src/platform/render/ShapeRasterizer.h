#pragma once
// Draws the generated shapes (rounded rectangles, circles, rings, soft shadows) as white pixels
// whose alpha is the coverage, from signed distances, so edges are smooth at any size.

#include <cstdint>
#include <vector>

#include "platform/render/PixelBuffer.h"
#include "platform/render/ShapeParams.h"

namespace lexiloop {

// A filled shape by rows, mirrored about its middle column: each half row is clear up to
// `clearTo`, full from `fullFrom`, and only the rim's alphas between are kept (a big disc's
// rows take a few kilobytes where its pixels take megabytes).
struct ShapeRows {
    struct Row {
        int clearTo = 0, fullFrom = 0;
        std::uint32_t at = 0;  // where the row's rim alphas start in `alphas`
    };
    int width = 0, height = 0;
    std::vector<Row> rows;
    std::vector<std::uint8_t> alphas;

    std::uint8_t AlphaAt(int x, int y) const {
        const Row& r = rows[static_cast<std::size_t>(y)];
        const int m = x < width - 1 - x ? x : width - 1 - x;
        return m < r.clearTo ? 0 : m >= r.fullFrom ? 255 : alphas[r.at + static_cast<std::uint32_t>(m - r.clearTo)];
    }
    PixelBuffer ToPixels() const;
};

class ShapeRasterizer {
public:
    // Empty buffer for a shape without area.
    static PixelBuffer Render(const ShapeParams& shape);
    // Filled shapes (all but outlines) have rows; empty rows for a shape without area.
    static bool Filled(const ShapeParams& shape) { return shape.stroke <= 0.0f || shape.kind == ShapeKind::SoftShadow; }
    static ShapeRows RenderRows(const ShapeParams& shape);
};

}  // namespace lexiloop
