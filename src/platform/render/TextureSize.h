#pragma once
// The pixel size of a texture; zero for a handle the renderer does not know. A plain value.

namespace lexiloop {

struct TextureSize {
    int width = 0;
    int height = 0;
    constexpr bool operator==(const TextureSize&) const = default;
};

}  // namespace lexiloop
