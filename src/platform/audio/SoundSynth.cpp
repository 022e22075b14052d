#include "platform/audio/SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <array>
#include <numbers>

namespace lexiloop {

namespace {

constexpr double RATE = AudioClip::SAMPLE_RATE;
constexpr double TAU = 2.0 * std::numbers::pi;
// Every clip peaks below full scale by this much, so music, ambience and a few overlapping
// effects can sum without clipping in the mixer.
constexpr double HEADROOM = 0.65;

double NoteHz(double semitonesFromA4) { return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0); }
// C5 = 3 semitones above A4.
constexpr double C5 = 3.0;

// Sine from a table: the synthesiser needs tens of millions of them for the loops.
class SineTable {
public:
    static constexpr int SIZE = 4096;
    SineTable() {
        for (int i = 0; i <= SIZE; ++i) values_[static_cast<std::size_t>(i)] = std::sin(TAU * i / SIZE);
    }
    // `cycles` is the phase in whole turns (any sign).
    double operator()(double cycles) const {
        double f = (cycles - std::floor(cycles)) * SIZE;
        const int i = static_cast<int>(f);
        f -= i;
        return values_[static_cast<std::size_t>(i)] + (values_[static_cast<std::size_t>(i) + 1] - values_[static_cast<std::size_t>(i)]) * f;
    }

private:
    std::array<double, SIZE + 1> values_{};
};

const SineTable& Sine() {
    static const SineTable table;
    return table;
}

// A float buffer that voices are added into, then turned into a clip.
class Mix {
public:
    explicit Mix(double seconds) : s_(static_cast<std::size_t>(seconds * RATE), 0.0) {}

    std::size_t Size() const { return s_.size(); }
    double& operator[](std::size_t i) { return s_[i]; }

    // A struck tone: fast attack, exponential decay, a few partials of falling strength.
    void Pluck(double start, double hz, double length, double gain, double decay = 6.0, double brightness = 0.35) {
        const SineTable& sin = Sine();
        const double step = hz / RATE, fall = std::exp(-decay / RATE), fall3 = std::exp(-12.0 / RATE);
        double env = 1.0, env3 = 1.0;
        Voice(start, length, [&](double t, std::size_t i) {
            const double p = step * static_cast<double>(i);
            const double v = sin(p) + brightness * sin(2 * p) + brightness * 0.3 * sin(3 * p) * env3;
            const double out = gain * std::min(1.0, t / 0.004) * env * v;
            env *= fall;
            env3 *= fall3;
            return out;
        });
    }
    // A bell: inharmonic partials that ring.
    void Bell(double start, double hz, double length, double gain) {
        const SineTable& sin = Sine();
        const double step = hz / RATE;
        const double f1 = std::exp(-4.0 / RATE), f2 = std::exp(-7.0 / RATE), f3 = std::exp(-10.0 / RATE);
        double e1 = 1.0, e2 = 1.0, e3 = 1.0;
        Voice(start, length, [&](double t, std::size_t i) {
            const double p = step * static_cast<double>(i);
            const double out = gain * std::min(1.0, t / 0.002) *
                               (e1 * sin(p) + 0.5 * e2 * sin(2.76 * p) + 0.25 * e3 * sin(5.4 * p));
            e1 *= f1;
            e2 *= f2;
            e3 *= f3;
            return out;
        });
    }
    // A tone whose pitch glides from hz0 to hz1.
    void Sweep(double start, double hz0, double hz1, double length, double gain) {
        const SineTable& sin = Sine();
        double phase = 0.0;
        Voice(start, length, [&](double t, std::size_t) {
            const double hz = hz0 + (hz1 - hz0) * std::min(1.0, t / length);
            phase += hz / RATE;
            const double env = sin(0.5 * std::min(1.0, t / length));
            return gain * env * (sin(phase) + 0.2 * sin(2 * phase));
        });
    }
    // A soft sustained chord tone with slow attack and release and a slight vibrato.
    void Pad(double start, double hz, double length, double gain, double attack = 0.8) {
        const SineTable& sin = Sine();
        double phase = 0.0;
        Voice(start, length, [&](double t, std::size_t i) {
            const double env = std::max(0.0, std::min({1.0, t / attack, (length - t) / attack}));
            phase += hz * (1.0 + 0.002 * sin(4.5 * t)) / RATE;
            const double p = hz / RATE * static_cast<double>(i);
            return gain * env * (sin(phase) + 0.3 * sin(2.001 * p) + 0.12 * sin(3.0 * p));
        });
    }
    // Noise through a one-pole low-pass whose cutoff and level follow the given shapes (0..1 in t).
    template <class Cutoff, class Level>
    void Noise(double start, double length, std::uint32_t seed, Cutoff cutoffHz, Level level) {
        std::uint32_t state = seed ? seed : 1;
        double lp = 0.0, a = 0.0, gain = 0.0;
        Voice(start, length, [&](double t, std::size_t i) {
            if (i % 32 == 0) {  // the shapes move slowly; refresh them every 32 samples
                a = 1.0 - std::exp(-TAU * cutoffHz(t / length) / RATE);
                gain = level(t / length);
            }
            state = state * 1664525u + 1013904223u;
            const double white = static_cast<double>(state >> 8) / static_cast<double>(1u << 24) * 2.0 - 1.0;
            lp += a * (white - lp);
            return lp * gain;
        });
    }

    // Peak-normalised to `peak` (times the headroom) of full scale, with short fades so nothing clicks.
    AudioClip ToClip(double peak = 0.7, double fade = 0.005) {
        double max = 1e-9;
        for (double v : s_) max = std::max(max, std::abs(v));
        AudioClip clip;
        clip.samples.resize(s_.size());
        const std::size_t f = static_cast<std::size_t>(fade * RATE);
        for (std::size_t i = 0; i < s_.size(); ++i) {
            double g = peak * HEADROOM / max;
            if (i < f) g *= static_cast<double>(i) / f;
            if (s_.size() - i <= f) g *= static_cast<double>(s_.size() - 1 - i) / f;
            clip.samples[i] = static_cast<std::int16_t>(std::lround(std::clamp(s_[i] * g, -1.0, 1.0) * 32767.0));
        }
        return clip;
    }

private:
    // f(seconds into the voice, sample index into the voice) for each sample it covers.
    template <class F>
    void Voice(double start, double length, F f) {
        const std::size_t from = static_cast<std::size_t>(std::max(0.0, start) * RATE);
        const std::size_t count = static_cast<std::size_t>(length * RATE);
        for (std::size_t i = 0; i < count && from + i < s_.size(); ++i) s_[from + i] += f(static_cast<double>(i) / RATE, i);
    }

    std::vector<double> s_;
};

// Major pentatonic steps, so any run of selections sounds like a tune going up.
constexpr double PENTATONIC[] = {0, 2, 4, 7, 9, 12, 14, 16, 19, 21};

AudioClip Selection(int stage) {
    Mix m(0.3);
    const double hz = NoteHz(C5 + PENTATONIC[std::clamp(stage, 1, 10) - 1]);
    m.Pluck(0, hz, 0.3, 1.0, 14.0, 0.25);
    return m.ToClip(0.55);
}

AudioClip Music() {
    // 8 bars of 4 beats at 80 bpm: I vi IV V twice, a pad under a slow plucked arpeggio.
    const double beat = 60.0 / 80.0;
    const double bar = beat * 4;
    const double loop = bar * 8;
    Mix m(loop + 2.0);
    const double chords[4][3] = {{-9, -5, -2}, {-12, -9, -5}, {-16, -12, -9}, {-14, -10, -7}};  // C Am F G, below A4
    const int pattern[8] = {0, 1, 2, 1, 0, 2, 1, 2};
    for (int b = 0; b < 8; ++b) {
        const auto& c = chords[b % 4];
        for (double n : c) m.Pad(b * bar, NoteHz(n), bar, 0.12, 0.9);
        m.Pad(b * bar, NoteHz(c[0] - 12), bar, 0.10, 0.9);
        for (int k = 0; k < 8; ++k) {
            const double n = c[pattern[k]] + 12 + (b >= 4 && k == 5 ? 2 : 0);
            m.Pluck(b * bar + k * beat * 0.5, NoteHz(n), beat * 1.5, 0.16, 3.5, 0.2);
        }
    }
    // What still rings past the end is folded onto the start, so the loop has no seam.
    const std::size_t n = static_cast<std::size_t>(loop * RATE);
    for (std::size_t i = n; i < m.Size(); ++i) m[i - n] += m[i];
    AudioClip clip = m.ToClip(0.5, 0.0);
    clip.samples.resize(n);
    return clip;
}

AudioClip Forest() {
    // Wind that breathes slowly, with birds calling at fixed, seeded times; 24 s, seamless.
    const double length = 24.0;
    Mix m(length);
    m.Noise(0, length, 7, [](double u) { return 500 + 300 * std::sin(TAU * u * 3); },
            [](double u) { return 0.35 + 0.2 * std::sin(TAU * u * 2) + 0.1 * std::sin(TAU * u * 5); });
    std::uint32_t state = 99;
    auto next = [&] {
        state = state * 1664525u + 1013904223u;
        return static_cast<double>(state >> 8) / static_cast<double>(1u << 24);
    };
    for (double t = 0.8; t < length - 1.5; t += 1.2 + next() * 2.4) {
        const double base = 2200 + next() * 1800;
        const int chirps = 2 + static_cast<int>(next() * 3);
        for (int c = 0; c < chirps; ++c) m.Sweep(t + c * 0.13, base, base * (1.15 + next() * 0.3), 0.09, 0.05);
    }
    // Fold a short crossfade of the end into the start so the loop joins.
    const std::size_t fade = static_cast<std::size_t>(0.5 * RATE);
    const std::size_t n = m.Size();
    for (std::size_t i = 0; i < fade; ++i) {
        const double w = static_cast<double>(i) / fade;
        m[i] = m[i] * w + m[n - fade + i] * (1.0 - w);
    }
    AudioClip clip = m.ToClip(0.45, 0.0);
    clip.samples.resize(n - fade);
    return clip;
}

AudioClip Effect(std::string_view name) {
    if (name == "wordFound") {
        Mix m(0.6);
        m.Pluck(0.00, NoteHz(C5), 0.5, 0.8, 7);
        m.Pluck(0.07, NoteHz(C5 + 4), 0.5, 0.8, 7);
        m.Pluck(0.14, NoteHz(C5 + 7), 0.45, 0.9, 6);
        return m.ToClip();
    }
    if (name == "otherFound") {
        Mix m(0.45);
        m.Bell(0.00, NoteHz(C5 + 7), 0.4, 0.7);
        m.Bell(0.08, NoteHz(C5 + 12), 0.37, 0.7);
        return m.ToClip(0.6);
    }
    if (name == "wordAlreadyFound") {
        Mix m(0.3);
        m.Pluck(0.00, NoteHz(C5 + 4), 0.15, 0.7, 18);
        m.Pluck(0.12, NoteHz(C5 + 4), 0.18, 0.7, 18);
        return m.ToClip(0.5);
    }
    if (name == "wordNotFound") {
        Mix m(0.4);
        m.Sweep(0.0, NoteHz(C5 - 12), NoteHz(C5 - 17), 0.18, 0.8);
        m.Sweep(0.18, NoteHz(C5 - 17), NoteHz(C5 - 21), 0.2, 0.8);
        return m.ToClip(0.5);
    }
    if (name == "success") {
        Mix m(1.5);
        const double notes[] = {0, 4, 7, 12};
        for (int i = 0; i < 4; ++i) m.Pluck(i * 0.1, NoteHz(C5 + notes[i]), 1.2, 0.7, 3.5);
        for (double n : {0.0, 4.0, 7.0}) m.Pad(0.4, NoteHz(C5 + n), 1.1, 0.25, 0.15);
        return m.ToClip();
    }
    if (name == "levelIntro") {
        Mix m(0.8);
        m.Sweep(0.0, NoteHz(C5 - 12), NoteHz(C5), 0.7, 0.5);
        m.Noise(0.0, 0.8, 3, [](double u) { return 800 + 3000 * u; }, [](double u) { return 0.3 * std::sin(std::numbers::pi * u); });
        return m.ToClip(0.5);
    }
    if (name == "hint") {
        Mix m(0.7);
        for (int i = 0; i < 5; ++i) m.Bell(i * 0.05, NoteHz(C5 + 12 + PENTATONIC[i + 2]), 0.5, 0.4);
        return m.ToClip(0.55);
    }
    if (name == "popupOpen") {
        Mix m(0.14);
        m.Sweep(0.0, 420, 840, 0.13, 0.8);
        return m.ToClip(0.45);
    }
    if (name == "popupClose") {
        Mix m(0.14);
        m.Sweep(0.0, 800, 400, 0.13, 0.8);
        return m.ToClip(0.45);
    }
    if (name == "coinTweenStart") {
        Mix m(0.35);
        m.Noise(0.0, 0.35, 11, [](double u) { return 600 + 5000 * u; }, [](double u) { return std::sin(std::numbers::pi * u); });
        return m.ToClip(0.35);
    }
    if (name == "coinTweenEnd") {
        Mix m(0.35);
        m.Bell(0.0, NoteHz(C5 + 19), 0.33, 0.6);
        m.Bell(0.04, NoteHz(C5 + 26), 0.3, 0.4);
        return m.ToClip(0.5);
    }
    if (name == "shuffle") {
        Mix m(0.4);
        for (int i = 0; i < 6; ++i)
            m.Noise(i * 0.055, 0.05, 20 + i, [](double) { return 2500; }, [](double u) { return std::exp(-6 * u); });
        return m.ToClip(0.4);
    }
    if (name == "reward") {
        Mix m(0.9);
        const double notes[] = {7, 12, 16, 19, 24};
        for (int i = 0; i < 5; ++i) m.Bell(i * 0.06, NoteHz(C5 + notes[i]), 0.6, 0.5);
        return m.ToClip(0.6);
    }
    if (name == "bgTransition") {
        Mix m(1.8);
        m.Noise(0.0, 1.8, 5, [](double u) { return 300 + 1500 * std::sin(std::numbers::pi * u); },
                [](double u) { return std::sin(std::numbers::pi * u); });
        m.Pad(0.2, NoteHz(C5 - 5), 1.5, 0.15, 0.6);
        return m.ToClip(0.45);
    }
    if (name == "hintReminder") {
        Mix m(0.7);
        m.Bell(0.0, NoteHz(C5 + 7), 0.5, 0.5);
        m.Bell(0.18, NoteHz(C5 + 12), 0.5, 0.5);
        return m.ToClip(0.4);
    }
    if (name == "giftReveal") {
        Mix m(1.2);
        for (int i = 0; i < 8; ++i) m.Bell(i * 0.07, NoteHz(C5 + PENTATONIC[i]), 0.6, 0.4);
        m.Noise(0.0, 1.1, 9, [](double) { return 6000; }, [](double u) { return 0.15 * std::sin(std::numbers::pi * u); });
        return m.ToClip(0.6);
    }
    return {};
}

}  // namespace

const std::vector<std::string>& SoundSynth::EffectNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        for (int i = 1; i <= 10; ++i) n.push_back("selection" + std::to_string(i));
        for (const char* e : {"wordFound", "otherFound", "wordAlreadyFound", "wordNotFound", "success", "levelIntro",
                              "hint", "popupOpen", "popupClose", "coinTweenStart", "coinTweenEnd", "shuffle",
                              "reward", "bgTransition", "hintReminder", "giftReveal"})
            n.emplace_back(e);
        return n;
    }();
    return names;
}

AudioClip SoundSynth::Make(std::string_view name) {
    if (name == MUSIC) return Music();
    if (name == AMBIENT) return Forest();
    if (name.starts_with("selection")) {
        const std::string_view digits = name.substr(9);
        if (!digits.empty() && digits.size() <= 2 && std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
            const int stage = std::stoi(std::string(digits));
            if (stage >= 1 && stage <= 10) return Selection(stage);
        }
        return {};
    }
    return Effect(name);
}

void SoundSynth::AddAll(IAudio& audio) {
    // The short effects first: they are what a player hears early; the long loops after.
    std::vector<std::string> names = EffectNames();
    names.emplace_back(MUSIC);
    names.emplace_back(AMBIENT);
    audio.AddClipsFrom(names, [](std::string_view name) { return Make(name); });
}

}  // namespace lexiloop
