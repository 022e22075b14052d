#pragma once
// A text halo's ring of copies round each glyph, as one picture per glyph: the copies composed
// as their blends compose them, so a halo costs one draw a glyph instead of dozens. Opaque
// halos are kept for later frames; a fading one has a new alpha each frame and is kept only
// for the few draws of it in one frame (a redraw draws it once for each band of rows it
// crosses). Each store drops its oldest pictures past its size.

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
    };
    // The halo of `glyph` (cached as `glyphKey`) with a radius of `quarters` quarter texels, in
    // `copies` copies of `alpha`. With `sizeOnly`, an uncached one comes without pixels.
    const Halo& Get(const RasterImage& glyph, std::uint64_t glyphKey, int quarters, int copies, std::uint32_t alpha,
                    bool sizeOnly);

private:
    using Key = std::tuple<std::uint64_t, int, int, std::uint32_t>;
    struct Store {
        std::size_t limit;  // pixels
        std::map<Key, Halo> halos;
        std::deque<Key> order;  // oldest first
        std::size_t pixels = 0;
        const Halo& Add(const Key& key, Halo halo);
    };
    static void Build(const RasterImage& glyph, float texelRadius, int copies, std::uint32_t alpha, bool sizeOnly,
                      Halo& out);

    Store opaque_{std::size_t{1} << 20, {}, {}};  // 4 MB
    Store fading_{std::size_t{1} << 19, {}, {}};  // 2 MB: a long word's glyphs at one alpha
    Halo sized_;
};

}  // namespace lexiloop
