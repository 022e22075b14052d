#pragma once
// A sound held in memory: mono 16-bit samples at a sample rate. Made by the synthesiser and
// handed to an IAudio, which copies what it needs.

#include <cstdint>
#include <vector>

namespace lexiloop {

struct AudioClip {
    static constexpr int SAMPLE_RATE = 44100;

    int sampleRate = SAMPLE_RATE;
    std::vector<std::int16_t> samples;

    double Seconds() const { return sampleRate > 0 ? static_cast<double>(samples.size()) / sampleRate : 0.0; }
};

}  // namespace lexiloop
