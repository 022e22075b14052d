/*
 * Checks the shuffling helpers in Utils: a seed fixes the order, elements are neither lost nor
 * added, and the input stays as it was. Expected orders come from replaying the swaps with a
 * Random of the same seed, so the tests depend on the exact number and order of draws.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <string>
#include <vector>

#include "services/utils/Utils.h"

namespace lexiloop {
namespace {

std::vector<int> Range(int n) {
    std::vector<int> v(static_cast<std::size_t>(n));
    std::iota(v.begin(), v.end(), 0);
    return v;
}

TEST(Shuffle, SeededOrderIsFixedForASeed) {
    // Worked by hand from the seed-0 draws: Next(3) = 2, then Next(2) = 1.
    EXPECT_EQ(Utils::Shuffle(Range(3), 0), (std::vector<int>{0, 1, 2}));
    const auto a = Utils::Shuffle(Range(7), 42);
    EXPECT_EQ(Utils::Shuffle(Range(7), 42), a);
    EXPECT_NE(Utils::Shuffle(Range(7), 43), a);
    // Sorting a copy back to 0..6 shows that the shuffle only moved elements.
    auto sorted = a;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, Range(7));
}

TEST(Shuffle, SwapsWithTheDrawnIndexFromTheTop) {
    // k = 4: j = Next(4), swap(j, 3); then Next(3) with k = 2; Next(2) with k = 1.
    Random expected(5);
    std::vector<int> v = Range(4);
    for (int k = 4; k > 1;) {
        const int j = expected.Next(k);
        --k;
        std::swap(v[static_cast<std::size_t>(j)], v[static_cast<std::size_t>(k)]);
    }
    EXPECT_EQ(Utils::Shuffle(Range(4), 5), v);
}

TEST(Shuffle, LeavesTheInputAloneAndOneElementDrawsNothing) {
    const std::vector<std::string> input{"A", "B", "C", "D"};
    const auto copy = input;
    (void)Utils::Shuffle(input, 9);
    (void)Utils::Shuffle(input);
    EXPECT_EQ(input, copy);

    // Two generators with one seed: if the single-element or the empty shuffle drew a number,
    // their next values would differ.
    Random used(11), fresh(11);
    EXPECT_EQ(Utils::ShuffleWith(std::vector<int>{5}, used), std::vector<int>{5});
    EXPECT_TRUE(Utils::ShuffleWith(std::vector<int>{}, used).empty());
    EXPECT_EQ(used.Next(), fresh.Next());
}

TEST(Shuffle, UnseededFormUsesOneSharedGenerator) {
    Random& rng = Utils::rng();
    EXPECT_EQ(&Utils::rng(), &rng);
    // No seed, so the order cannot be predicted and just the contents are compared.
    const auto shuffled = Utils::Shuffle(Range(10));
    EXPECT_TRUE(std::is_permutation(shuffled.begin(), shuffled.end(), Range(10).begin()));
}

}  // namespace
}  // namespace lexiloop
