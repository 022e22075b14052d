/*
 * Swaps the low and third bytes of n pixels, eight at a time where the CPU has AVX2 and singly for
 * the rest.
 */
#include "platform/render/ChannelSwap.h"

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define LEXILOOP_AVX2 1
#endif

namespace lexiloop::channel_swap {

namespace {

// 0x11223344 becomes 0x11443322: the second and top bytes stay in place.
inline std::uint32_t Swap(std::uint32_t p) { return (p & 0xFF00FF00u) | ((p & 0xFFu) << 16) | ((p >> 16) & 0xFFu); }

#if defined(LEXILOOP_AVX2)
__attribute__((target("avx2"))) int SwapWide(std::uint32_t* dst, const std::uint32_t* src, int n) {
    const __m256i order = _mm256_setr_epi8(2, 1, 0, 3, 6, 5, 4, 7, 10, 9, 8, 11, 14, 13, 12, 15,  //
                                           2, 1, 0, 3, 6, 5, 4, 7, 10, 9, 8, 11, 14, 13, 12, 15);
    int k = 0;
    for (; k + 8 <= n; k += 8) {
        const __m256i p = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + k));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + k), _mm256_shuffle_epi8(p, order));
    }
    // The count done is a multiple of eight; for n = 20 it is 16, leaving four to the caller's
    // loop.
    return k;
}
#endif

}  // namespace

void SwapRedBlue(std::uint32_t* dst, const std::uint32_t* src, int n) {
    int k = 0;
#if defined(LEXILOOP_AVX2)
    // Asked once, and needed before SwapWide, whose instructions fault on a CPU without AVX2.
    static const bool wide = __builtin_cpu_supports("avx2");
    if (wide) k = SwapWide(dst, src, n);
#endif
    for (; k < n; ++k) dst[k] = Swap(src[k]);
}

}  // namespace lexiloop::channel_swap
