#pragma once
// A rectangle of whole pixels, half-open: columns x0..x1-1, rows y0..y1-1. A plain value.

#include <algorithm>

namespace lexiloop {

struct PixelBox {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;

    bool Empty() const { return x0 >= x1 || y0 >= y1; }
    PixelBox Intersect(const PixelBox& o) const {
        return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
    }
    // The smallest box holding both; an empty box adds nothing.
    PixelBox Union(const PixelBox& o) const {
        if (Empty()) return o;
        if (o.Empty()) return *this;
        return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
    }
    bool Overlaps(const PixelBox& o) const { return !Intersect(o).Empty(); }
    constexpr bool operator==(const PixelBox&) const = default;
};

}  // namespace lexiloop
