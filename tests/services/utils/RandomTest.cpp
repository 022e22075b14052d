/*
 * Pins the number sequence of Random to fixed values, so that anything seeded gives the same
 * result on each platform, and checks how bounded draws derive from raw ones.
 */
#include "services/utils/Random.h"

#include <gtest/gtest.h>

#include <climits>

namespace lexiloop {
namespace {

TEST(Random, SeededDrawsMatchThePublishedGenerator) {
    Random zero(0);
    EXPECT_EQ(zero.Next(), 1559595546);
    EXPECT_EQ(zero.Next(), 1755192844);
    EXPECT_EQ(zero.Next(), 1649316166);
    EXPECT_EQ(Random(42).Next(), 1434747710);
    // Negative seeds use their magnitude; the most negative one is pinned to the maximum.
    EXPECT_EQ(Random(-42).Next(), 1434747710);
    EXPECT_EQ(Random(INT_MIN).Next(), Random(INT_MAX).Next());
}

TEST(Random, BoundedDrawsScaleTheRawDraw) {
    // Equal seeds keep both generators in step, which holds only while a bounded draw uses up
    // exactly one raw draw.
    Random a(7), b(7);
    for (int i = 0; i < 200; ++i) {
        const int raw = a.Next();
        EXPECT_EQ(b.Next(10), static_cast<int>(raw * (1.0 / 2147483647.0) * 10));
    }
    Random r(3);
    for (int i = 0; i < 1000; ++i) {
        const int v = r.Next(-5, 5);
        EXPECT_GE(v, -5);
        EXPECT_LT(v, 5);
    }
    EXPECT_EQ(r.Next(0), 0);
    EXPECT_EQ(r.Next(4, 4), 4);
    // This range is wider than an int can hold.
    const int wide = r.Next(INT_MIN, INT_MAX);
    EXPECT_LT(wide, INT_MAX);
}

}  // namespace
}  // namespace lexiloop
