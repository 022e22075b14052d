#pragma once

#include <compare>

namespace lexiloop {

// A board cell address; y points up, so vertical words run towards smaller y.
struct GridPosition {
    int x = 0;
    int y = 0;

    friend bool operator==(const GridPosition&, const GridPosition&) = default;
    friend auto operator<=>(const GridPosition&, const GridPosition&) = default;
};

}  // namespace lexiloop
