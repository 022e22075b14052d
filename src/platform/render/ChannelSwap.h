#pragma once
// Our frames keep red in the low byte; X11 windows keep blue there. SDL's general converting
// blit spends about 2 ns a pixel on that, a third of a full-screen frame at 1080x1920.
#include <cstdint>

namespace lexiloop::channel_swap {

// dst[k] = src[k] with the low and the third byte swapped, k in [0, n); the two may not overlap.
void SwapRedBlue(std::uint32_t* dst, const std::uint32_t* src, int n);

}  // namespace lexiloop::channel_swap
