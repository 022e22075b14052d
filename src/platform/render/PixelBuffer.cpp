/*
 * Keeps an RGBA picture as one block of words and moves it to and from image files through SDL
 * surfaces. A pixel is four bytes in the order red, green, blue, alpha, whatever the byte order of
 * the machine, and the pixel access and the SDL formats both rely on that. Saving lends the block
 * to a surface, while loading copies the rows out of one.
 */
#include "platform/render/PixelBuffer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>
#include <filesystem>

#include "platform/Log.h"
#include "platform/render/ImageFile.h"

namespace lexiloop {

PixelBuffer::PixelBuffer(int width, int height, Rgba8 fill)
    : width_(width > 0 ? width : 0), height_(height > 0 ? height : 0) {
    // Widened before multiplying, so a large picture does not overflow int. A negative side has
    // become 0, which leaves no words at all.
    words_.resize(static_cast<std::size_t>(width_) * height_);
    // Zeroed already; a window's frame is copied into a fresh buffer every frame.
    if (fill == Rgba8{}) return;
    // Copied as bytes and not built with shifts, so the word has red first in memory on any
    // machine.
    const std::uint8_t bytes[4] = {fill.r, fill.g, fill.b, fill.a};
    std::uint32_t word = 0;
    std::memcpy(&word, bytes, 4);
    std::fill(words_.begin(), words_.end(), word);
}

std::vector<std::uint32_t> PixelBuffer::TakeWords() && {
    // Zero sizes make At and Set turn down every coordinate once the words are gone.
    width_ = height_ = 0;
    return std::move(words_);
}

Rgba8 PixelBuffer::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {};
    const std::uint8_t* p = Data() + (static_cast<std::size_t>(y) * width_ + x) * 4;
    return {p[0], p[1], p[2], p[3]};
}

void PixelBuffer::Set(int x, int y, Rgba8 c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    std::uint8_t* p = Data() + (static_cast<std::size_t>(y) * width_ + x) * 4;
    p[0] = c.r;
    p[1] = c.g;
    p[2] = c.b;
    p[3] = c.a;
}

bool PixelBuffer::SavePng(const std::string& path) const {
    if (Empty()) {
        Log::Error(std::string("[PixelBuffer] Nothing to write to ") + path);
        return false;
    }
    // The surface only borrows the pixels, so freeing it leaves them alone. SDL takes a non-const
    // pointer, hence the cast.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(Data()), width_,
                                                        height_, 32, width_ * 4, SDL_PIXELFORMAT_RGBA32);
    if (!s) {
        Log::Error(std::string("[PixelBuffer] ") + std::string(SDL_GetError()));
        return false;
    }
    // Written beside the target and moved over it, so a failed write leaves any earlier file whole.
    const std::string temp = path + ".part";
    bool ok = IMG_SavePNG(s, temp.c_str()) == 0;
    SDL_FreeSurface(s);
    std::error_code ec;
    if (!ok) {
        Log::Error("[PixelBuffer] Cannot write " + path + ": " + IMG_GetError());
    } else {
        // The temporary file lies in the same folder, so this is a rename and not a copy between
        // disks.
        std::filesystem::rename(temp, path, ec);
        if (ec) {
            ok = false;
            Log::Error("[PixelBuffer] Cannot write " + path + ": " + ec.message());
        }
    }
    // Clears away a partial file; its own result is ignored because the failure is already logged.
    if (!ok) std::filesystem::remove(temp, ec);
    return ok;
}

PixelBuffer PixelBuffer::LoadImage(const std::string& path, std::string* error) {
    std::string reason;
    const auto file = ImageFile::Inspect(path, reason);
    SDL_Surface* loaded = file ? file->Decode(path) : nullptr;
    // Only a failed decode sets this; when Inspect gives no file, the reason it was handed stands.
    if (file && !loaded) reason = path + ": " + IMG_GetError();
    if (!loaded) {
        if (error) *error = reason;
        return {};
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return {};
    PixelBuffer out(rgba->w, rgba->h);
    SDL_LockSurface(rgba);
    // Row by row, because a surface's pitch can be wider than its pixels.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(out.Data() + static_cast<std::size_t>(y) * rgba->w * 4,
                    static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::size_t>(y) * rgba->pitch,
                    static_cast<std::size_t>(rgba->w) * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return out;
}

}  // namespace lexiloop
