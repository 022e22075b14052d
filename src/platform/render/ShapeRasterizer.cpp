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

namespace {

struct Coverage {
    const ShapeParams& shape;
    int pad, w, h;
    float hx, hy;

    explicit Coverage(const ShapeParams& s)
        : shape(s),
          pad(s.kind == ShapeKind::SoftShadow ? static_cast<int>(std::max(0.0f, s.blur) + 0.5f) : 0),
          w(s.width + 2 * pad),
          h(s.height + 2 * pad),
          hx(s.width * 0.5f),
          hy(s.height * 0.5f) {}

    std::uint8_t At(int x, int y) const {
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
    }
};

void PutWhite(std::uint8_t* bytes, int w, int x, int y, std::uint8_t a) {
    std::uint8_t* p = bytes + (static_cast<std::size_t>(y) * w + x) * 4;
    p[0] = p[1] = p[2] = 255;
    p[3] = a;
}

}  // namespace

// A filled shape is convex and mirrored about its middle, so along a row its alpha only grows
// towards the middle: each half row is clear, then rim, then full, and only the rim is worked
// out. The rim's ends are found by halving, a pixel to spare on either side.
ShapeRows ShapeRasterizer::RenderRows(const ShapeParams& shape) {
    ShapeRows out;
    if (shape.width <= 0 || shape.height <= 0) return out;
    const Coverage cover(shape);
    out.width = cover.w;
    out.height = cover.h;
    out.rows.resize(static_cast<std::size_t>(cover.h));
    const int half = (cover.w + 1) / 2;  // the left half row, its middle pixel included
    const auto first = [&](int lo, int hi, auto pred) {
        while (lo < hi) {
            const int mid = (lo + hi) / 2;
            if (pred(mid)) hi = mid;
            else lo = mid + 1;
        }
        return lo;
    };
    for (int y = 0; y < cover.h; ++y) {
        ShapeRows::Row& row = out.rows[static_cast<std::size_t>(y)];
        row.clearTo = std::max(0, first(0, half, [&](int x) { return cover.At(x, y) > 0; }) - 1);
        row.fullFrom = std::min(half, first(row.clearTo, half, [&](int x) { return cover.At(x, y) == 255; }) + 1);
        row.at = static_cast<std::uint32_t>(out.alphas.size());
        for (int x = row.clearTo; x < row.fullFrom; ++x) out.alphas.push_back(cover.At(x, y));
    }
    return out;
}

PixelBuffer ShapeRows::ToPixels() const {
    PixelBuffer out(width, height);
    std::uint8_t* bytes = out.Data();
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) PutWhite(bytes, width, x, y, AlphaAt(x, y));
    return out;
}

PixelBuffer ShapeRasterizer::Render(const ShapeParams& shape) {
    if (shape.width <= 0 || shape.height <= 0) return {};
    if (Filled(shape)) return RenderRows(shape).ToPixels();
    const Coverage cover(shape);
    PixelBuffer out(cover.w, cover.h);
    for (int y = 0; y < cover.h; ++y)
        for (int x = 0; x < cover.w; ++x) PutWhite(out.Data(), cover.w, x, y, cover.At(x, y));
    return out;
}

}  // namespace lexiloop
