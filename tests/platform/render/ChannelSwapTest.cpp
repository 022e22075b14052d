/*
 * Compares SwapRedBlue, channel by channel, with the swap worked out one pixel at a time, for
 * lengths on either side of multiples of eight.
 */
#include "platform/render/ChannelSwap.h"

#include <gtest/gtest.h>

#include <vector>

namespace lexiloop {
namespace {

// Every length round the vector width: each pixel swapped, nothing written past the end.
TEST(ChannelSwap, SwapsRedAndBlueOfEveryPixelAndNoMore) {
    for (int n : {0, 1, 7, 8, 9, 16, 31, 33}) {
        // The extra last word is a sentinel; with n = 0 it is the whole of dst.
        std::vector<std::uint32_t> src(static_cast<std::size_t>(n)), dst(static_cast<std::size_t>(n) + 1, 0xDEADBEEFu);
        // For i = 0 this is 0x01020384, which must come out as 0x01840302.
        for (int i = 0; i < n; ++i) src[static_cast<std::size_t>(i)] = 0x01020304u * static_cast<std::uint32_t>(i + 1) ^ 0x80u;
        channel_swap::SwapRedBlue(dst.data(), src.data(), n);
        for (int i = 0; i < n; ++i) {
            const std::uint32_t s = src[static_cast<std::size_t>(i)], d = dst[static_cast<std::size_t>(i)];
            EXPECT_EQ(d & 0xFF, (s >> 16) & 0xFF) << n << " at " << i;
            EXPECT_EQ((d >> 16) & 0xFF, s & 0xFF) << n << " at " << i;
            EXPECT_EQ(d & 0xFF00FF00u, s & 0xFF00FF00u) << n << " at " << i;
        }
        EXPECT_EQ(dst.back(), 0xDEADBEEFu) << n;
    }
}

}  // namespace
}  // namespace lexiloop
