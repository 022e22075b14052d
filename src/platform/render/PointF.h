#pragma once
// A point or extent in render-target pixels (x right, y down). A plain value.

namespace lexiloop {

struct PointF {
    float x = 0.0f;
    float y = 0.0f;

    constexpr bool operator==(const PointF&) const = default;
};

}  // namespace lexiloop
