#pragma once
// Makes every sound of the game in code: the effect clips, a calm music loop and a forest
// ambience. Deterministic (seeded noise), so a clip is the same on every run. Stateless.

#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/IAudio.h"

namespace lexiloop {

class SoundSynth {
public:
    static constexpr std::string_view MUSIC = "Music/Music";
    static constexpr std::string_view AMBIENT = "Ambient/Forest";

    // Effect names, selection1 … selection10 first.
    static const std::vector<std::string>& EffectNames();
    // Empty clip for a name it does not know.
    static AudioClip Make(std::string_view name);
    // Every effect plus the two loops (made off the main thread where the audio can).
    static void AddAll(IAudio& audio);
};

}  // namespace lexiloop
