#pragma once

#include <string>

#include "platform/render/TextureHandle.h"

namespace lexiloop {

// A picture asset as the screens hold it: the asset path it came from and the renderer's texture
// for it. The path identifies the picture (headless runs have textures that draw nothing); the
// empty picture means none.
struct Picture {
    std::string path;
    TextureHandle texture;

    explicit operator bool() const { return !path.empty(); }
    bool operator==(const Picture& other) const { return path == other.path; }
};

}  // namespace lexiloop
