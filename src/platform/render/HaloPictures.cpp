#include "platform/render/HaloPictures.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/render/PixelBlend.h"

namespace lexiloop {

namespace {

// h = a over h for n 8-bit coverages in 16-bit lanes, rounded as a blend rounds.
[[gnu::always_inline]] inline void OverRowBody(std::uint16_t* __restrict h, const std::uint16_t* __restrict a, int n) {
    for (int x = 0; x < n; ++x) {
        // Divides by 255 with rounding, without leaving 16 bits: the largest v is 255 * 255 + 128
        // = 65153, and adding v >> 8 gives 65407. For h = 128 and a = 128, v is 16384, the
        // quotient is 64 and the new h is 192.
        const std::uint16_t v = static_cast<std::uint16_t>(h[x] * (255 - a[x]) + 128);
        h[x] = static_cast<std::uint16_t>(a[x] + static_cast<std::uint16_t>(static_cast<std::uint16_t>(v + (v >> 8)) >> 8));
    }
}

void OverRowNarrow(std::uint16_t* h, const std::uint16_t* a, int n) { OverRowBody(h, a, n); }

#if defined(__x86_64__) && defined(__GNUC__)
// The same loop, which the compiler widens to sixteen lanes where the processor has AVX2.
__attribute__((target("avx2"))) void OverRowWide(std::uint16_t* h, const std::uint16_t* a, int n) {
    OverRowBody(h, a, n);
}
#endif

void OverRow(std::uint16_t* h, const std::uint16_t* a, int n) {
#if defined(__x86_64__) && defined(__GNUC__)
    // AVX2 instructions fault on a processor that lacks them, so this is tested at run time, once,
    // and the answer kept.
    static const bool wide = __builtin_cpu_supports("avx2");
    if (wide) {
        OverRowWide(h, a, n);
        return;
    }
#endif
    OverRowNarrow(h, a, n);
}

}  // namespace

const HaloPictures::Halo& HaloPictures::Get(const RasterImage& glyph, std::uint64_t glyphKey, int quarters, int copies,
                                            std::uint32_t alpha, bool sizeOnly) {
    Store& store = alpha == 255 ? opaque_ : fading_;
    const Key key{glyphKey, quarters, copies, alpha};
    if (auto it = store.halos.find(key); it != store.halos.end()) {
        it->second.usedAt = frame_;
        return it->second;
    }
    if (sizeOnly) {
        Build(glyph, quarters / 4.0f, copies, alpha, true, sized_);
        return sized_;
    }
    Halo built;
    Build(glyph, quarters / 4.0f, copies, alpha, false, built);
    built.usedAt = frame_;
    return store.Add(key, std::move(built));
}

const HaloPictures::Halo& HaloPictures::Store::Add(const Key& key, Halo halo) {
    const std::size_t px = halo.image.pixels.size();
    // The count must fall by exactly what each picture added. One larger than the whole limit
    // empties the store and is then kept anyway.
    while (pixels + px > limit && !order.empty()) {
        auto old = halos.find(order.front());
        pixels -= old->second.image.pixels.size();
        halos.erase(old);
        order.pop_front();
    }
    pixels += px;
    order.push_back(key);
    return halos.emplace(key, std::move(halo)).first->second;
}

void HaloPictures::FitScreen(std::size_t screenPixels) {
    opaque_.limit = std::max<std::size_t>(screenPixels / 4, std::size_t{1} << 16);
    fading_.limit = std::max<std::size_t>(screenPixels / 8, std::size_t{1} << 15);
}

std::size_t HaloPictures::DropUnused(std::uint64_t frames) {
    return opaque_.DropUnused(frame_, frames) + fading_.DropUnused(frame_, frames);
}

std::size_t HaloPictures::Store::DropUnused(std::uint64_t now, std::uint64_t frames) {
    std::size_t dropped = 0;
    for (auto it = halos.begin(); it != halos.end();) {
        if (now - it->second.usedAt <= frames) {
            ++it;
            continue;
        }
        dropped += it->second.image.pixels.size();
        it = halos.erase(it);
    }
    if (dropped == 0) return 0;
    pixels -= dropped;
    std::erase_if(order, [this](const Key& key) { return !halos.count(key); });
    return dropped * 4;
}

// The copies' coverage composed as their blends compose it, 1 - (1 - a1)(1 - a2)..., with the
// halo's own alpha in each copy; copies sit at whole texels round the glyph.
void HaloPictures::Build(const RasterImage& glyph, float texelRadius, int copies, std::uint32_t alpha, bool sizeOnly,
                         Halo& out) {
    // Covers the largest rounded offset, so no copy writes outside the padded picture. Five
    // quarters are a radius of 1.25: pad is 3 and the offsets run from -1 to 1.
    const int pad = static_cast<int>(std::ceil(texelRadius)) + 1;
    RasterImage& img = out.image;
    out.pad = pad;
    img.width = glyph.width + 2 * pad;
    img.height = glyph.height + 2 * pad;
    img.opaque = false;
    img.pixels.clear();
    if (sizeOnly) return;
    // Rows keep to their inked columns (glyphs stand in line-high boxes), and the sums fit in
    // 16 bits so the inner loop vectorises.
    std::vector<std::uint16_t> cover(static_cast<std::size_t>(glyph.width) * glyph.height);
    // Half-open column ranges per row; {0, 0} marks a row without ink, which the copies skip.
    std::vector<std::pair<int, int>> ink(static_cast<std::size_t>(glyph.height), {0, 0});
    for (int y = 0; y < glyph.height; ++y) {
        int first = glyph.width, last = 0;
        for (int x = 0; x < glyph.width; ++x) {
            const std::size_t i = static_cast<std::size_t>(y) * glyph.width + x;
            cover[i] = static_cast<std::uint16_t>(
                pixel_blend::Div255(static_cast<int>(glyph.pixels[i] >> 24) * static_cast<int>(alpha)));
            // Tested after scaling by alpha, so a pixel that has faded to 0 does not widen the
            // range.
            if (cover[i]) {
                first = std::min(first, x);
                last = x + 1;
            }
        }
        if (first < last) ink[static_cast<std::size_t>(y)] = {first, last};
    }
    std::vector<std::uint16_t> acc(static_cast<std::size_t>(img.width) * img.height, 0);
    for (int i = 0; i < copies; ++i) {
        const float angle = 6.2831853f * static_cast<float>(i) / static_cast<float>(copies);
        const int ox = pad + static_cast<int>(std::lround(texelRadius * std::cos(angle)));
        const int oy = pad + static_cast<int>(std::lround(texelRadius * std::sin(angle)));
        for (int y = 0; y < glyph.height; ++y) {
            const auto [first, last] = ink[static_cast<std::size_t>(y)];
            if (first >= last) continue;
            // Both pointers start at the row's first inked column, shifted by the copy's offset in
            // the padded picture only.
            OverRow(acc.data() + static_cast<std::size_t>(y + oy) * img.width + ox + first,
                    cover.data() + static_cast<std::size_t>(y) * glyph.width + first, last - first);
        }
    }
    img.pixels.resize(acc.size());
    for (std::size_t i = 0; i < acc.size(); ++i) img.pixels[i] = 0x00FFFFFFu | (static_cast<std::uint32_t>(acc[i]) << 24);
}

}  // namespace lexiloop
