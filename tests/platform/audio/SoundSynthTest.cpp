#include "platform/audio/SoundSynth.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace lexiloop {
namespace {

int Peak(const AudioClip& c) {
    int p = 0;
    for (auto s : c.samples) p = std::max(p, std::abs(static_cast<int>(s)));
    return p;
}

// Crossings per second of the first tenth of a second: the fundamental of a plain tone.
double CrossingsPerSecond(const AudioClip& c) {
    const std::size_t n = static_cast<std::size_t>(c.sampleRate / 10);
    int crossings = 0;
    for (std::size_t i = 1; i < n && i < c.samples.size(); ++i)
        if ((c.samples[i - 1] < 0) != (c.samples[i] < 0)) ++crossings;
    return crossings * 10.0 / 2.0;
}

TEST(SoundSynth, EveryEffectIsAudibleShortAndFreeOfClicksAndClipping) {
    ASSERT_EQ(SoundSynth::EffectNames().size(), 26u);
    for (const std::string& name : SoundSynth::EffectNames()) {
        const AudioClip c = SoundSynth::Make(name);
        ASSERT_FALSE(c.samples.empty()) << name;
        EXPECT_GT(c.Seconds(), 0.05) << name;
        EXPECT_LT(c.Seconds(), 2.5) << name;
        EXPECT_GT(Peak(c), 32767 / 8) << name;
        EXPECT_LT(Peak(c), 32767 * 2 / 3) << name;  // room for others to mix in
        EXPECT_LT(std::abs(c.samples.front()), 300) << name;
        EXPECT_LT(std::abs(c.samples.back()), 300) << name;
    }
    EXPECT_TRUE(SoundSynth::Make("selection11").samples.empty());
    EXPECT_TRUE(SoundSynth::Make("selection").samples.empty());
    EXPECT_TRUE(SoundSynth::Make("noSuchClip").samples.empty());
}

TEST(SoundSynth, SelectionStagesRiseInPitch) {
    double previous = 0;
    for (int stage = 1; stage <= 10; ++stage) {
        const double hz = CrossingsPerSecond(SoundSynth::Make("selection" + std::to_string(stage)));
        EXPECT_GT(hz, previous * 1.05) << "stage " << stage;
        previous = hz;
    }
    EXPECT_NEAR(CrossingsPerSecond(SoundSynth::Make("selection1")), 523.25, 15);  // C5
}

TEST(SoundSynth, LoopsAreLongAndJoinWithoutASeam) {
    for (std::string_view name : {SoundSynth::MUSIC, SoundSynth::AMBIENT}) {
        const AudioClip c = SoundSynth::Make(name);
        EXPECT_GT(c.Seconds(), 15.0) << name;
        EXPECT_GT(Peak(c), 32767 / 8) << name;
        EXPECT_LT(Peak(c), 32767 / 2) << name;  // music and ambience sit under the effects
        // The jump from the last sample back to the first is no bigger than the clip's own steps.
        int maxStep = 0;
        for (std::size_t i = 1; i < c.samples.size(); ++i)
            maxStep = std::max(maxStep, std::abs(c.samples[i] - c.samples[i - 1]));
        EXPECT_LE(std::abs(c.samples.front() - c.samples.back()), maxStep) << name;
    }
}

}  // namespace
}  // namespace lexiloop
