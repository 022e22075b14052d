#pragma once
// Picture files that are only a header: they claim a size but carry no pixels, as a crafted or
// cut-off download would. A loader that trusts the header decodes nothing from them; one that
// decodes first allocates the whole claimed picture.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace lexiloop::testing {

inline void PutBigEndian(std::string& out, std::uint32_t value, int bytes) {
    for (int i = bytes - 1; i >= 0; --i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

// The signature and a well-formed IHDR chunk (8-bit RGBA), then the start of an empty IDAT.
inline void WritePngHeader(const std::filesystem::path& path, std::uint32_t width, std::uint32_t height) {
    std::string chunk = "IHDR";
    PutBigEndian(chunk, width, 4);
    PutBigEndian(chunk, height, 4);
    chunk += std::string("\x08\x06\x00\x00\x00", 5);
    std::uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char c : chunk) {
        crc ^= c;
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    std::string file("\x89PNG\r\n\x1A\n", 8);
    PutBigEndian(file, 13, 4);
    file += chunk;
    PutBigEndian(file, crc ^ 0xFFFFFFFFu, 4);
    PutBigEndian(file, 0x10000, 4);
    file += "IDAT";
    std::ofstream(path, std::ios::binary) << file;
}

// Start of image, an APP0 segment, then a baseline frame header with the size.
inline void WriteJpegHeader(const std::filesystem::path& path, std::uint16_t width, std::uint16_t height) {
    std::string file("\xFF\xD8\xFF\xE0\x00\x10JFIF\x00\x01\x01\x00\x00\x01\x00\x01\x00\x00", 20);
    file += std::string("\xFF\xC0\x00\x11\x08", 5);
    PutBigEndian(file, height, 2);
    PutBigEndian(file, width, 2);
    file += std::string("\x03\x01\x22\x00\x02\x11\x01\x03\x11\x01", 10);
    std::ofstream(path, std::ios::binary) << file;
}

}  // namespace lexiloop::testing
