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
    // Seed 0's raw draws are 1559595546, 1755192844 and 1649316166 (above): 0.726..., 0.817...
    // and 0.768... of the range, rounded down.
    const struct {
        const char* name;
        int (*draw)(Random&);
        int expected[3];
    } cases[] = {
        {"Next(10)", [](Random& r) { return r.Next(10); }, {7, 8, 7}},
        {"Next(100)", [](Random& r) { return r.Next(100); }, {72, 81, 76}},
        {"Next(1)", [](Random& r) { return r.Next(1); }, {0, 0, 0}},
        {"Next(-5, 5)", [](Random& r) { return r.Next(-5, 5); }, {2, 3, 2}},
        {"Next(1000, 1010)", [](Random& r) { return r.Next(1000, 1010); }, {1007, 1008, 1007}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Random r(0);
        for (int expected : c.expected) EXPECT_EQ(c.draw(r), expected);
    }
    // A range wider than the raw draws takes two: the second's parity (1755192844, even) makes
    // the first negative, and the pair spreads over the whole range.
    EXPECT_EQ(Random(0).Next(INT_MIN, INT_MAX), -1559595548);
    EXPECT_DOUBLE_EQ(Random(0).NextDouble(), 1559595546.0 / 2147483647.0);

    Random r(3);
    for (int i = 0; i < 1000; ++i) {
        const int v = r.Next(-5, 5);
        EXPECT_GE(v, -5);
        EXPECT_LT(v, 5);
    }
    EXPECT_EQ(r.Next(0), 0);
    EXPECT_EQ(r.Next(4, 4), 4);
    const int wide = r.Next(INT_MIN, INT_MAX);
    EXPECT_LT(wide, INT_MAX);
}

}  // namespace
}  // namespace lexiloop
