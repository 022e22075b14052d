/*
 * Blends rows of packed pixels over a destination, either texels picked through a column table or
 * one colour repeated. Each entry point runs the widest vector loop it can and hands the leftover
 * pixels to narrower code, down to the scalar functions of the header. AVX2 is picked at run time
 * by a processor check made once, while SSE2 is settled when compiling. All widths must round
 * alike, or a seam would show where one takes over from another, so a change to the sums in one
 * has to be made in the others and in the header too.
 */
#include "platform/render/PixelBlend.h"

#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define LEXILOOP_AVX2 1
#endif

namespace lexiloop::pixel_blend {

namespace {

#if defined(__SSE2__)
// round(x / 255) on 16-bit lanes holding at most 65025.
inline __m128i Div255x8(__m128i x) {
    // At the top of the range 65025 + 128 = 65153, and adding 65153 >> 8 = 254 gives 65407, which
    // still fits 16 unsigned bits; the last shift then yields 255. The shifts have to be logical
    // ones, since lanes above 32767 would count as negative in arithmetic shifts.
    x = _mm_add_epi16(x, _mm_set1_epi16(128));
    return _mm_srli_epi16(_mm_add_epi16(x, _mm_srli_epi16(x, 8)), 8);
}

// Two pixels (16-bit lanes): modulate by m, then blend over d.
inline __m128i Over2(__m128i s, __m128i d, __m128i m, bool modulate) {
    if (modulate) s = Div255x8(_mm_mullo_epi16(s, m));
    // Copies each pixel's alpha into all four of its lanes. This comes after the modulation, so a
    // tint's alpha fades the pixel as well.
    const __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
    const __m128i alphaLane = _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0);
    // With 255 in the source's alpha lane, the colour formula also gives the right alpha, a + da
    // (1 - a). For a = 128 over da = 128 the sum is 255 * 128 + 128 * 127 = 48896, which divides
    // to 192.
    s = _mm_or_si128(_mm_andnot_si128(_mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0), s), alphaLane);
    const __m128i ia = _mm_sub_epi16(_mm_set1_epi16(255), a);
    // The two weights add up to 255, so the sum is at most 255 * 255 = 65025 and cannot overflow a
    // lane.
    return Div255x8(_mm_add_epi16(_mm_mullo_epi16(s, a), _mm_mullo_epi16(d, ia)));
}
#endif

// dst[k] = mod(src[cols[k]]) over dst[k] for k in [0, n); mods (per pixel) or tint (all) modulate.
void CompositeRowNarrow(std::uint32_t* dst, const std::uint32_t* src, const int* cols, int n, const std::uint32_t* mods,
                  std::uint32_t tint, bool modulate) {
    int k = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    // Bytes are widened to 16-bit lanes by interleaving them with zeros, which leaves room for the
    // products.
    const __m128i tintWide = _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(tint)), zero);
    for (; k + 4 <= n; k += 4) {
        const __m128i s = _mm_set_epi32(static_cast<int>(src[cols[k + 3]]), static_cast<int>(src[cols[k + 2]]),
                                        static_cast<int>(src[cols[k + 1]]), static_cast<int>(src[cols[k]]));
        // A group that is only partly clear needs no special care: alpha 0 leaves d * 255, which
        // divides back to exactly d.
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_srli_epi32(s, 24), zero)) == 0xFFFF) continue;  // all clear
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + k));
        __m128i mLo = tintWide, mHi = tintWide;
        if (mods) {
            const __m128i m = _mm_loadu_si128(reinterpret_cast<const __m128i*>(mods + k));
            mLo = _mm_unpacklo_epi8(m, zero);
            mHi = _mm_unpackhi_epi8(m, zero);
        }
        const __m128i lo = Over2(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero), mLo, modulate);
        const __m128i hi = Over2(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero), mHi, modulate);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + k), _mm_packus_epi16(lo, hi));
    }
#endif
    for (; k < n; ++k) {
        std::uint32_t t = src[cols[k]];
        if ((t >> 24) == 0) continue;
        // Modulating may bring the alpha down to 0 or leave it at 255; BlendPacked handles both.
        if (modulate) t = Modulate(t, mods ? mods[k] : tint);
        BlendPacked(dst[k], t);
    }
}

#if defined(LEXILOOP_AVX2)
// The same sums as the narrow path, on eight pixels at once where the processor has AVX2.
__attribute__((target("avx2"))) inline __m256i Div255x16(__m256i x) {
    x = _mm256_add_epi16(x, _mm256_set1_epi16(128));
    return _mm256_srli_epi16(_mm256_add_epi16(x, _mm256_srli_epi16(x, 8)), 8);
}

__attribute__((target("avx2"))) inline __m256i Over4(__m256i s, __m256i d, __m256i m, bool modulate) {
    if (modulate) s = Div255x16(_mm256_mullo_epi16(s, m));
    // These shuffles work inside each 128-bit half, so the constants of the narrow version serve
    // four pixels here.
    const __m256i a = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(s, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
    const __m256i alphaMask = _mm256_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0, -1, 0, 0, 0, -1, 0, 0, 0);
    const __m256i alphaLane = _mm256_set_epi16(255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0);
    s = _mm256_or_si256(_mm256_andnot_si256(alphaMask, s), alphaLane);
    const __m256i ia = _mm256_sub_epi16(_mm256_set1_epi16(255), a);
    return Div255x16(_mm256_add_epi16(_mm256_mullo_epi16(s, a), _mm256_mullo_epi16(d, ia)));
}

// Texels are loaded one by one: gathers are slower than that on many processors.
__attribute__((target("avx2"))) void CompositeRowWide(std::uint32_t* dst, const std::uint32_t* src, const int* cols,
                                                      int n, const std::uint32_t* mods, std::uint32_t tint,
                                                      bool modulate) {
    int k = 0;
    const __m256i zero = _mm256_setzero_si256();
    const __m256i tintWide = _mm256_unpacklo_epi8(_mm256_set1_epi32(static_cast<int>(tint)), zero);
    const __m256i alphas = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
    for (; k + 8 <= n; k += 8) {
        const int* c = cols + k;
        const __m256i s = _mm256_set_epi32(static_cast<int>(src[c[7]]), static_cast<int>(src[c[6]]),
                                           static_cast<int>(src[c[5]]), static_cast<int>(src[c[4]]),
                                           static_cast<int>(src[c[3]]), static_cast<int>(src[c[2]]),
                                           static_cast<int>(src[c[1]]), static_cast<int>(src[c[0]]));
        if (_mm256_testz_si256(s, alphas)) continue;  // all clear
        // Only without modulation, because a tint could lower the alpha of an opaque texel.
        if (!modulate && _mm256_testc_si256(s, alphas)) {  // all opaque: the blend gives the texels
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + k), s);
            continue;
        }
        const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(dst + k));
        __m256i mLo = tintWide, mHi = tintWide;
        if (mods) {
            const __m256i m = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(mods + k));
            mLo = _mm256_unpacklo_epi8(m, zero);
            mHi = _mm256_unpackhi_epi8(m, zero);
        }
        const __m256i lo = Over4(_mm256_unpacklo_epi8(s, zero), _mm256_unpacklo_epi8(d, zero), mLo, modulate);
        const __m256i hi = Over4(_mm256_unpackhi_epi8(s, zero), _mm256_unpackhi_epi8(d, zero), mHi, modulate);
        // Unpacking and packing both work within 128-bit halves, so the pixels come back in their
        // first order without a permute.
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + k), _mm256_packus_epi16(lo, hi));
    }
    // At most seven pixels are left. dst, cols and mods move on by k, but src does not, as cols
    // holds indexes into the whole of it. A null mods has to stay null, or the narrow path would
    // read it as an array.
    if (k < n) CompositeRowNarrow(dst + k, src, cols + k, n - k, mods ? mods + k : nullptr, tint, modulate);
}
#endif

}  // namespace

void CompositeRow(std::uint32_t* dst, const std::uint32_t* src, const int* cols, int n, const std::uint32_t* mods,
                  std::uint32_t tint, bool modulate) {
#if defined(LEXILOOP_AVX2)
    // Kept in a static so the processor is asked once and not for every row.
    static const bool wide = __builtin_cpu_supports("avx2");
    if (wide) {
        CompositeRowWide(dst, src, cols, n, mods, tint, modulate);
        return;
    }
#endif
    CompositeRowNarrow(dst, src, cols, n, mods, tint, modulate);
}

namespace {

#if defined(LEXILOOP_AVX2)
// Blends whole groups of eight and returns how many pixels it did, so the caller carries on from
// there. BlendRow calls it only for alphas from 1 to 254.
__attribute__((target("avx2"))) int BlendRowWide(std::uint32_t* dst, int n, std::uint32_t s, std::uint32_t a) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i wide = _mm256_unpacklo_epi8(_mm256_set1_epi32(static_cast<int>(s | 0xFF000000u)), zero);
    // The source's share is the same for every pixel and is worked out once, outside the loop. The
    // multiply keeps the low 16 bits, which hold the full product, at most 255 * 254 = 64770.
    const __m256i sa = _mm256_mullo_epi16(wide, _mm256_set1_epi16(static_cast<short>(a)));
    const __m256i ia = _mm256_set1_epi16(static_cast<short>(255 - a));
    int k = 0;
    for (; k + 8 <= n; k += 8) {
        const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(dst + k));
        const __m256i lo = Div255x16(_mm256_add_epi16(sa, _mm256_mullo_epi16(_mm256_unpacklo_epi8(d, zero), ia)));
        const __m256i hi = Div255x16(_mm256_add_epi16(sa, _mm256_mullo_epi16(_mm256_unpackhi_epi8(d, zero), ia)));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + k), _mm256_packus_epi16(lo, hi));
    }
    return k;
}
#endif

}  // namespace

void BlendRow(std::uint32_t* dst, int n, std::uint32_t s) {
    const std::uint32_t a = s >> 24;
    if (a == 0) return;
    if (a == 255) {
        // Full alpha replaces the pixels, which is what the blend would give, without reading
        // them.
        std::fill(dst, dst + n, s);
        return;
    }
    int k = 0;
#if defined(LEXILOOP_AVX2)
    static const bool hasWide = __builtin_cpu_supports("avx2");
    // The loops below continue from k. With n = 15 and AVX2, eight pixels are done here, four by
    // the SSE2 loop and three one by one.
    if (hasWide) k = BlendRowWide(dst, n, s, a);
#endif
#if defined(__SSE2__)
    // s with its alpha lane made 255, times a, is the same for every pixel.
    const __m128i zero = _mm_setzero_si128();
    const __m128i wide = _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(s | 0xFF000000u)), zero);
    const __m128i sa = _mm_mullo_epi16(wide, _mm_set1_epi16(static_cast<short>(a)));
    const __m128i ia = _mm_set1_epi16(static_cast<short>(255 - a));
    for (; k + 4 <= n; k += 4) {
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + k));
        const __m128i lo = Div255x8(_mm_add_epi16(sa, _mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), ia)));
        const __m128i hi = Div255x8(_mm_add_epi16(sa, _mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), ia)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + k), _mm_packus_epi16(lo, hi));
    }
#endif
    for (; k < n; ++k) BlendPacked(dst[k], s);
}

}  // namespace lexiloop::pixel_blend
