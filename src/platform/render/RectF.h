#pragma once
// An axis-aligned rectangle in render-target pixels: top-left corner plus size. A plain value.

#include "platform/render/PointF.h"

namespace lexiloop {

struct RectF {
    float x = 0.0f;
    float y = 0.0f;
    float w = 0.0f;
    float h = 0.0f;

    static constexpr RectF FromCenter(PointF c, float w, float h) {
        return {c.x - w * 0.5f, c.y - h * 0.5f, w, h};
    }
    constexpr PointF Center() const { return {x + w * 0.5f, y + h * 0.5f}; }
    constexpr bool Contains(PointF p) const { return p.x >= x && p.y >= y && p.x < x + w && p.y < y + h; }
    constexpr bool operator==(const RectF&) const = default;
};

}  // namespace lexiloop
