#pragma once
// The blending sums of the software renderer: straight alpha, source over destination, as SDL's
// blend mode does it, rounded the same in the scalar and the vector paths so a pixel comes out
// the same wherever a row's run starts.
#include <cstdint>

#include "platform/render/Color.h"

namespace lexiloop::pixel_blend {

inline std::uint32_t Pack(int r, int g, int b, int a) {
    return static_cast<std::uint32_t>(r) | (static_cast<std::uint32_t>(g) << 8) |
           (static_cast<std::uint32_t>(b) << 16) | (static_cast<std::uint32_t>(a) << 24);
}

inline std::uint32_t PackColor(Color c) {
    return Pack(Color::ToByte(c.r), Color::ToByte(c.g), Color::ToByte(c.b), Color::ToByte(c.a));
}

// round(x / 255) for 0 <= x <= 65535.
inline int Div255(int x) {
    x += 128;
    return (x + (x >> 8)) >> 8;
}

// Source over destination with straight alpha, as SDL's blend mode does it.
inline void Blend(std::uint32_t& d, int sr, int sg, int sb, int sa) {
    if (sa <= 0) return;
    if (sa >= 255) {
        d = Pack(sr, sg, sb, 255);
        return;
    }
    const int ia = 255 - sa;
    const int dr = static_cast<int>(d & 255), dg = static_cast<int>((d >> 8) & 255),
              db = static_cast<int>((d >> 16) & 255), da = static_cast<int>(d >> 24);
    d = Pack(Div255(sr * sa + dr * ia), Div255(sg * sa + dg * ia), Div255(sb * sa + db * ia), sa + Div255(da * ia));
}

// Blend for packed pixels, two channels per multiply; alpha comes out as sa + da (1 - sa).
inline void BlendPacked(std::uint32_t& d, std::uint32_t s) {
    const std::uint32_t a = s >> 24;
    if (a == 0) return;
    if (a == 255) {
        d = s;
        return;
    }
    const std::uint32_t ia = 255 - a;
    const std::uint32_t s2 = s | 0xFF000000u;
    std::uint32_t rb = (s2 & 0x00FF00FFu) * a + (d & 0x00FF00FFu) * ia + 0x00800080u;
    rb = ((rb + ((rb >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
    std::uint32_t ga = ((s2 >> 8) & 0x00FF00FFu) * a + ((d >> 8) & 0x00FF00FFu) * ia + 0x00800080u;
    ga = (ga + ((ga >> 8) & 0x00FF00FFu)) & 0xFF00FF00u;
    d = rb | ga;
}

// Channel-wise product of two packed colours, rounded as the vector path rounds it, so a pixel
// comes out the same wherever a row's run starts.
inline std::uint32_t Modulate(std::uint32_t t, std::uint32_t m) {
    const auto mul = [&](int shift) {
        return static_cast<std::uint32_t>(Div255(static_cast<int>(((t >> shift) & 255) * ((m >> shift) & 255))));
    };
    return mul(0) | (mul(8) << 8) | (mul(16) << 16) | (mul(24) << 24);
}

// dst[k] = mod(src[cols[k]]) over dst[k] for k in [0, n); mods (per pixel) or tint (all) modulate.
void CompositeRow(std::uint32_t* dst, const std::uint32_t* src, const int* cols, int n, const std::uint32_t* mods,
                  std::uint32_t tint, bool modulate);

// dst[k] = s over dst[k] for k in [0, n), by the same sums as CompositeRow's.
void BlendRow(std::uint32_t* dst, int n, std::uint32_t s);

}  // namespace lexiloop::pixel_blend
