#include "platform/render/ShapeRasterizer.h"

#include <algorithm>
#include <cmath>

#include "platform/render/Color.h"

namespace lexiloop {

namespace {

// Signed distance from p (relative to the centre) to a rounded box of half extents (hx, hy).
float RoundedBoxDistance(float px, float py, float hx, float hy, float r) {
    r = std::clamp(r, 0.0f, std::min(hx, hy));
    const float qx = std::abs(px) - hx + r;
    const float qy = std::abs(py) - hy + r;
    const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    return outside + std::min(std::max(qx, qy), 0.0f) - r;
}

// Close enough to a true ellipse distance near the edge, which is all coverage needs.
float EllipseDistance(float px, float py, float rx, float ry) {
    const float k = std::hypot(px / rx, py / ry);
    return (k - 1.0f) * std::min(rx, ry);
}

float Smoothstep(float e0, float e1, float x) {
    const float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

}  // namespace

PixelBuffer ShapeRasterizer::Render(const ShapeParams& shape) {
    if (shape.width <= 0 || shape.height <= 0) return {};
    const int pad = shape.kind == ShapeKind::SoftShadow ? static_cast<int>(std::max(0.0f, shape.blur) + 0.5f) : 0;
    const int w = shape.width + 2 * pad;
    const int h = shape.height + 2 * pad;
    PixelBuffer out(w, h);
    const float hx = shape.width * 0.5f;
    const float hy = shape.height * 0.5f;
    const auto alphaAt = [&](int x, int y) {
        const float px = x + 0.5f - w * 0.5f;
        const float py = y + 0.5f - h * 0.5f;
        float coverage = 0.0f;
        if (shape.kind == ShapeKind::SoftShadow) {
            // Edge of the box half-way through the fade, fully clear at the texture border.
            const float d = RoundedBoxDistance(px, py, hx, hy, shape.radius);
            coverage = pad > 0 ? 1.0f - Smoothstep(-static_cast<float>(pad), static_cast<float>(pad), d * 2.0f)
                               : (d <= 0 ? 1.0f : 0.0f);
        } else {
            float d = shape.kind == ShapeKind::Circle ? EllipseDistance(px, py, hx, hy)
                                                      : RoundedBoxDistance(px, py, hx, hy, shape.radius);
            if (shape.stroke > 0.0f) d = std::abs(d + shape.stroke * 0.5f) - shape.stroke * 0.5f;
            coverage = std::clamp(0.5f - d, 0.0f, 1.0f);
        }
        return Color::ToByte(coverage);
    };
    // A filled shape is convex and mirrored about its centre, so along a row its alpha only
    // grows towards the middle: each half row is clear, then rim, then full, and only the rim
    // is worked out. The ends of the rim are found by halving, a pixel to spare on either side.
    const bool filled = shape.stroke <= 0.0f || shape.kind == ShapeKind::SoftShadow;
    std::uint8_t* bytes = out.Data();
    const auto put = [&](int x, int y, std::uint8_t a) {
        std::uint8_t* p = bytes + (static_cast<std::size_t>(y) * w + x) * 4;
        p[0] = p[1] = p[2] = 255;
        p[3] = a;
    };
    const int half = (w + 1) / 2;  // the left half row, its middle pixel included
    for (int y = 0; y < h; ++y) {
        int clearTo = 0, fullFrom = half;
        if (filled) {
            // The first pixel with any alpha, and the first with full alpha.
            const auto first = [&](int lo, int hi, auto pred) {
                while (lo < hi) {
                    const int mid = (lo + hi) / 2;
                    if (pred(mid)) hi = mid;
                    else lo = mid + 1;
                }
                return lo;
            };
            clearTo = std::max(0, first(0, half, [&](int x) { return alphaAt(x, y) > 0; }) - 1);
            fullFrom = std::min(half, first(clearTo, half, [&](int x) { return alphaAt(x, y) == 255; }) + 1);
        }
        for (int x = 0; x < half; ++x) {
            const std::uint8_t a = x < clearTo ? 0 : x >= fullFrom ? 255 : alphaAt(x, y);
            put(x, y, a);
            put(w - 1 - x, y, filled ? a : alphaAt(w - 1 - x, y));
        }
    }
    return out;
}

}  // namespace lexiloop
