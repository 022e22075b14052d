/*
 * Reads a picture's type and size from its header, checks the size against the limits and leaves
 * decoding to a separate step. Inspect tries PNG first, then JPEG, and returns a result only if
 * SizeAllowed agrees. Decode relies on the type found that way, so call it on what Inspect
 * returned.
 */
#include "platform/render/ImageFile.h"

#include <SDL.h>
#include <SDL_image.h>

#include <array>
#include <cstdint>
#include <fstream>

namespace lexiloop {

namespace {

// A four-byte value too big for an int becomes -1, which SizeAllowed then refuses as no size.
int BigEndian(const unsigned char* p, int bytes) {
    unsigned value = 0;
    for (int i = 0; i < bytes; ++i) value = (value << 8) | p[i];
    return value > 0x7FFFFFFFu ? -1 : static_cast<int>(value);
}

// The IHDR chunk comes first in every PNG.
std::optional<TextureSize> PngSize(std::istream& in) {
    // Eight bytes of signature, four of chunk length, four of chunk type, then width at 16 and
    // height at 20.
    std::array<unsigned char, 24> h{};
    if (!in.read(reinterpret_cast<char*>(h.data()), h.size())) return std::nullopt;
    static constexpr std::array<unsigned char, 8> SIGNATURE{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    for (std::size_t i = 0; i < SIGNATURE.size(); ++i)
        if (h[i] != SIGNATURE[i]) return std::nullopt;
    if (h[12] != 'I' || h[13] != 'H' || h[14] != 'D' || h[15] != 'R') return std::nullopt;
    return TextureSize{BigEndian(&h[16], 4), BigEndian(&h[20], 4)};
}

// Walks the segments up to the first start-of-frame marker, which holds the size.
std::optional<TextureSize> JpegSize(std::istream& in) {
    unsigned char soi[2];
    if (!in.read(reinterpret_cast<char*>(soi), 2) || soi[0] != 0xFF || soi[1] != 0xD8) return std::nullopt;
    for (;;) {
        unsigned char marker[2];
        if (!in.read(reinterpret_cast<char*>(marker), 2) || marker[0] != 0xFF) return std::nullopt;
        const unsigned char m = marker[1];
        if (m == 0xFF) {  // fill byte
            // Any number of FF bytes may precede a marker, so the second one is put back to start
            // the next pair.
            in.unget();
            continue;
        }
        if (m == 0xD8 || (m >= 0xD0 && m <= 0xD7) || m == 0x01) continue;  // no length
        if (m == 0xD9 || m == 0xDA) return std::nullopt;                   // image data before any frame
        unsigned char length[2];
        if (!in.read(reinterpret_cast<char*>(length), 2)) return std::nullopt;
        const int segment = BigEndian(length, 2);
        // The length counts its own two bytes; a smaller value would make the seek below step
        // backwards.
        if (segment < 2) return std::nullopt;
        // C4, C8 and CC lie within the range but do not start a frame.
        const bool frame = m >= 0xC0 && m <= 0xCF && m != 0xC4 && m != 0xC8 && m != 0xCC;
        if (frame) {
            unsigned char f[5];
            if (segment < 7 || !in.read(reinterpret_cast<char*>(f), 5)) return std::nullopt;
            // The bytes are precision, height, then width: 08 04 38 02 1C gives 540 wide and 1080
            // high.
            return TextureSize{BigEndian(&f[3], 2), BigEndian(&f[1], 2)};
        }
        if (!in.seekg(segment - 2, std::ios::cur)) return std::nullopt;
    }
}

}  // namespace

bool ImageFile::SizeAllowed(const std::string& path, TextureSize size, std::string& error) {
    if (size.width <= 0 || size.height <= 0) {
        error = path + ": the picture has no size";
        return false;
    }
    // The area has its own limit: 8192x4096 just passes, while 8192x8192 keeps to the side limit
    // but has twice the pixels allowed.
    if (size.width > MAX_SIDE || size.height > MAX_SIDE ||
        static_cast<long long>(size.width) * size.height > MAX_PIXELS) {
        error = path + ": " + std::to_string(size.width) + "x" + std::to_string(size.height) +
                " pixels, more than a picture may have (" + std::to_string(MAX_SIDE) + " a side, " +
                std::to_string(MAX_PIXELS / (1024 * 1024)) + " megapixels)";
        return false;
    }
    return true;
}

std::optional<ImageFile> ImageFile::Inspect(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot be read";
        return std::nullopt;
    }
    ImageFile file;
    std::optional<TextureSize> size = PngSize(in);
    if (!size) {
        // A file shorter than a PNG header leaves the stream failed, and seekg does nothing until
        // that is cleared.
        in.clear();
        in.seekg(0);
        size = JpegSize(in);
        file.type = Type::Jpeg;
    }
    if (!size) {
        error = path + ": not a PNG or JPEG picture";
        return std::nullopt;
    }
    file.size = *size;
    if (!SizeAllowed(path, file.size, error)) return std::nullopt;
    return file;
}

SDL_Surface* ImageFile::Decode(const std::string& path) const {
    SDL_RWops* in = SDL_RWFromFile(path.c_str(), "rb");
    if (!in) return nullptr;
    SDL_Surface* surface = type == Type::Png ? IMG_LoadPNG_RW(in) : IMG_LoadJPG_RW(in);
    // The SDL_image loaders leave the stream open, so it is closed here whether or not decoding
    // worked.
    SDL_RWclose(in);
    return surface;
}

}  // namespace lexiloop
