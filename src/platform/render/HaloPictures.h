#pragma once
// A text halo's ring of copies round each glyph, as one picture per glyph: the copies composed
// as their blends compose them, so a halo costs one draw a glyph instead of dozens. Opaque
// halos are kept for later frames; a fading one has a new alpha each frame and is kept only
// for the few draws of it in one frame (a redraw draws it once for each band of rows it
// crosses). Each store drops its oldest pictures past its size, and its owner drops what its
// frames no longer use.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <tuple>

#include "platform/render/RasterImage.h"

namespace lexiloop {

class HaloPictures {
public:
    struct Halo {
        RasterImage image;  // white, the alpha its coverage
        int pad = 0;        // texels round the glyph
        std::uint64_t usedAt = 0;
    };
    // The halo of `glyph` (cached as `glyphKey`) with a radius of `quarters` quarter texels, in
    // `copies` copies of `alpha`. With `sizeOnly`, an uncached one comes without pixels.
    const Halo& Get(const RasterImage& glyph, std::uint64_t glyphKey, int quarters, int copies, std::uint32_t alpha,
                    bool sizeOnly);

    // The stores' sizes follow the screen's (a halo's picture grows with the text on it): a
    // quarter of its pixels for the opaque ones, an eighth for the fading.
    void FitScreen(std::size_t screenPixels);
    // A halo got or made counts as used in the frame last given here.
    void SetFrame(std::uint64_t frame) { frame_ = frame; }
    // Drops the halos last used more than `frames` frames ago; the bytes their pictures held.
    std::size_t DropUnused(std::uint64_t frames);
    // The same for the fading ones alone (their alpha changes from frame to frame).
    std::size_t DropFading(std::uint64_t frames) { return fading_.DropUnused(frame_, frames); }

private:
    using Key = std::tuple<std::uint64_t, int, int, std::uint32_t>;
    struct Store {
        std::size_t limit;  // pixels
        std::map<Key, Halo> halos;
        std::deque<Key> order;  // oldest first
        std::size_t pixels = 0;
        const Halo& Add(const Key& key, Halo halo);
        std::size_t DropUnused(std::uint64_t now, std::uint64_t frames);
    };
    static void Build(const RasterImage& glyph, float texelRadius, int copies, std::uint32_t alpha, bool sizeOnly,
                      Halo& out);

    Store opaque_{std::size_t{1} << 20, {}, {}};  // pixels; 4 MB until fitted to a screen
    Store fading_{std::size_t{1} << 19, {}, {}};  // a long word's glyphs at one alpha
    Halo sized_;
    std::uint64_t frame_ = 0;
};

}  // namespace lexiloop
