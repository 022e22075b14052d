#pragma once
// What a picture file's header says, read before anything is decoded. A decoded picture costs
// four bytes a pixel, and a small, highly compressed file can claim a size that takes gigabytes
// and half a minute to unpack; the game never draws a background that large, so such files are
// refused from their header alone.
#include <optional>
#include <string>

#include "platform/render/TextureSize.h"

struct SDL_Surface;

namespace lexiloop {

struct ImageFile {
    enum class Type { Png, Jpeg };

    // Far above the pictures the game ships (540x1080) and above a portrait 8K screen's height;
    // the area cap keeps a decoded picture within 128 MB.
    static constexpr int MAX_SIDE = 8192;
    static constexpr long long MAX_PIXELS = 8192LL * 4096;

    Type type = Type::Png;
    TextureSize size;

    // The type and size of a PNG or JPEG file that may be decoded; nullopt otherwise, with
    // "PATH: reason" in `error` (the size, when it is too large).
    static std::optional<ImageFile> Inspect(const std::string& path, std::string& error);
    // True when a picture of that size may be made; otherwise the reason in `error`.
    static bool SizeAllowed(const std::string& path, TextureSize size, std::string& error);
    // Decodes the file as the type its header showed, so the size checked is the size decoded;
    // null, with SDL_image's error, when that fails.
    SDL_Surface* Decode(const std::string& path) const;
};

}  // namespace lexiloop
