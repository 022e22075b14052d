/*
 * Fills a table from the seed, then makes each draw by subtracting one table entry from another
 * and storing the result back. The public methods scale such draws to the range asked for. The
 * number and order of draws decide all later results, so adding or dropping one changes the whole
 * sequence after it.
 */
#include "services/utils/Random.h"

#include <cstdlib>

namespace lexiloop {

namespace {
constexpr std::int32_t M = 2147483647;
constexpr std::int32_t MSEED = 161803398;
}  // namespace

Random::Random(std::int32_t seed) {
    // INT32_MIN has no positive counterpart for abs to return. Seeds 5 and -5 give the same
    // sequence.
    const std::int32_t t = seed == INT32_MIN ? M : std::abs(seed);
    std::int32_t mj = MSEED - t;
    table_[55] = mj;
    std::int32_t mk = 1;
    for (int i = 1; i < 55; ++i) {
        // 21 and 55 share no factor, so this reaches each slot from 1 to 54 once; slot 55 is set
        // above and slot 0 stays unused.
        const int ii = (21 * i) % 55;
        table_[ii] = mk;
        mk = mj - mk;
        if (mk < 0) mk += M;
        mj = table_[ii];
    }
    for (int k = 1; k < 5; ++k) {
        for (int i = 1; i < 56; ++i) {
            // Wrapping subtraction, as the 32-bit original does.
            table_[i] = static_cast<std::int32_t>(static_cast<std::uint32_t>(table_[i]) -
                                                  static_cast<std::uint32_t>(table_[1 + (i + 30) % 55]));
            if (table_[i] < 0) table_[i] += M;
        }
    }
    inext_ = 0;
    inextp_ = 21;
}

std::int32_t Random::InternalSample() {
    if (++inext_ >= 56) inext_ = 1;
    if (++inextp_ >= 56) inextp_ = 1;
    std::int32_t r = table_[inext_] - table_[inextp_];
    // Keeps the draw below M, so that Sample stays below 1.
    if (r == M) r = M - 1;
    if (r < 0) r += M;
    table_[inext_] = r;
    return r;
}

std::int32_t Random::Next() { return InternalSample(); }

std::int32_t Random::Next(std::int32_t maxValue) {
    // Returns without drawing, so the sequence does not advance.
    if (maxValue <= 0) return 0;
    return static_cast<std::int32_t>(Sample() * maxValue);
}

// Spends two draws, the second choosing the sign. The sum runs from 0 to 4294967292 and is divided
// by 4294967293, so the result stays below 1.
double Random::SampleForLargeRange() {
    std::int32_t r = InternalSample();
    if (InternalSample() % 2 == 0) r = -r;
    double d = r;
    d += 2147483646.0;
    return d / (2.0 * 2147483647.0 - 1.0);
}

std::int32_t Random::Next(std::int32_t minValue, std::int32_t maxValue) {
    if (minValue >= maxValue) return minValue;
    // Widened to 64 bits because the difference of two 32-bit values may not fit in 32.
    const std::int64_t range = static_cast<std::int64_t>(maxValue) - minValue;
    if (range <= M) return static_cast<std::int32_t>(Sample() * static_cast<double>(range)) + minValue;
    return static_cast<std::int32_t>(static_cast<std::int64_t>(SampleForLargeRange() * static_cast<double>(range)) + minValue);
}

double Random::NextDouble() { return Sample(); }

}  // namespace lexiloop
