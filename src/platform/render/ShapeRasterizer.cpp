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
    // A filled ellipse's rows are clear, then edge, then full, then edge, then clear: only the
    // edge pixels (a pixel and a half either side of the rim, far beyond rounding) are worked out.
    const bool filledEllipse = shape.kind == ShapeKind::Circle && shape.stroke <= 0.0f;
    const float minR = std::min(hx, hy);
    const float inner = 1.0f - 1.5f / minR, outer = 1.0f + 1.5f / minR;
    for (int y = 0; y < h; ++y) {
        int fullFrom = 0, fullTo = 0, clearBefore = 0, clearAfter = w;
        if (filledEllipse) {
            const float py = y + 0.5f - h * 0.5f;
            const float v = (py / hy) * (py / hy);
            const auto reach = [&](float k) { return k > 0.0f && k * k > v ? hx * std::sqrt(k * k - v) : -1.0f; };
            const float in = reach(inner), out = reach(outer);
            // Pixel x's centre is x + 0.5 - w / 2; inside |px| <= in it is full, beyond out clear.
            if (in >= 0.0f) {
                fullFrom = static_cast<int>(std::ceil(w * 0.5f - in - 0.5f));
                fullTo = static_cast<int>(std::floor(w * 0.5f + in - 0.5f)) + 1;
                fullFrom = std::clamp(fullFrom, 0, w);
                fullTo = std::clamp(fullTo, fullFrom, w);
            }
            if (out < 0.0f) {
                clearBefore = w;
            } else {
                clearBefore = std::clamp(static_cast<int>(std::floor(w * 0.5f - out - 0.5f)), 0, w);
                clearAfter = std::clamp(static_cast<int>(std::ceil(w * 0.5f + out - 0.5f)) + 1, clearBefore, w);
            }
        }
        for (int x = 0; x < w; ++x) {
            if (filledEllipse) {
                if (x < clearBefore || x >= clearAfter) {
                    out.Set(x, y, {255, 255, 255, 0});
                    continue;
                }
                if (x >= fullFrom && x < fullTo) {
                    out.Set(x, y, {255, 255, 255, 255});
                    continue;
                }
            }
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
            out.Set(x, y, {255, 255, 255, Color::ToByte(coverage)});
        }
    }
    return out;
}

}  // namespace lexiloop
