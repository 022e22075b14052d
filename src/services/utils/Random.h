#pragma once
// Knuth's subtractive pseudo-random generator in the exact form .NET's System.Random uses, so
// a seed gives the same draws on every machine (the level's letter order depends on it).
#include <array>
#include <cstdint>

namespace lexiloop {

class Random {
public:
    explicit Random(std::int32_t seed);

    // A raw draw in [0, 2147483647).
    std::int32_t Next();
    // [0, maxValue) for maxValue >= 0 (0 for 0).
    std::int32_t Next(std::int32_t maxValue);
    // [minValue, maxValue); minValue when they are equal.
    std::int32_t Next(std::int32_t minValue, std::int32_t maxValue);
    // [0, 1).
    double NextDouble();

private:
    std::int32_t InternalSample();
    double Sample() { return InternalSample() * (1.0 / 2147483647.0); }
    double SampleForLargeRange();

    std::array<std::int32_t, 56> table_{};
    int inext_ = 0;
    int inextp_ = 21;
};

}  // namespace lexiloop
