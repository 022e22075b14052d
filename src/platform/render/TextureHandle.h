#pragma once
// Names a texture owned by one renderer. The empty handle (id 0) means "no texture"; drawing it
// draws a solid quad, which is how plain gradient or colour sprites are drawn.

#include <cstdint>

namespace lexiloop {

struct TextureHandle {
    std::uint32_t id = 0;

    constexpr explicit operator bool() const { return id != 0; }
    constexpr bool operator==(const TextureHandle&) const = default;
};

}  // namespace lexiloop
