#pragma once
// One pixel with 8-bit straight-alpha channels, in memory order R, G, B, A. A plain value.

#include <cstdint>

namespace lexiloop {

struct Rgba8 {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    constexpr bool operator==(const Rgba8&) const = default;
};

}  // namespace lexiloop
