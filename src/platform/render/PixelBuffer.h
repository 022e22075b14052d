#pragma once
// An RGBA image in memory, 8 bits per channel, rows top to bottom. Read back from a render target
// and written as PNG; it owns its bytes.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/render/Rgba8.h"

namespace lexiloop {

class PixelBuffer {
public:
    PixelBuffer() = default;
    PixelBuffer(int width, int height, Rgba8 fill = {});

    int Width() const { return width_; }
    int Height() const { return height_; }
    bool Empty() const { return width_ == 0 || height_ == 0; }
    // Out-of-range coordinates read as transparent black and are ignored on write.
    Rgba8 At(int x, int y) const;
    void Set(int x, int y, Rgba8 c);
    std::uint8_t* Data() { return reinterpret_cast<std::uint8_t*>(words_.data()); }
    const std::uint8_t* Data() const { return reinterpret_cast<const std::uint8_t*>(words_.data()); }
    // The pixels as they lie in memory, four bytes to a word, taken out: the buffer is left
    // empty, and a big picture changes hands without a copy.
    std::vector<std::uint32_t> TakeWords() &&;

    // PNG through SDL_image; false (and a log line) when the file cannot be written.
    bool SavePng(const std::string& path) const;
    // A PNG or JPEG; empty buffer when the file is missing, not such a picture or larger than a
    // picture may be (ImageFile), with the reason in `error` when given.
    static PixelBuffer LoadImage(const std::string& path, std::string* error = nullptr);

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint32_t> words_;
};

}  // namespace lexiloop
