#pragma once

#include <string_view>

namespace lexiloop {

class IAudio;
class IPreferences;

// Starts and stops the ambient forest sound on its own looping player, obeying the "Ambient" switch.
// Lives as long as the game, so the sound goes on across screens. Audio and preferences are borrowed.
class AmbientSoundManager {
public:
    static AmbientSoundManager* Instance;
    static constexpr std::string_view CLIP = "Ambient/Forest";

    // Starts the sound at once when the switch is on.
    AmbientSoundManager(IAudio& audio, const IPreferences& preferences);

    // Nothing when the sound already plays or the switch is off, so a playing loop never restarts.
    void TurnOn();
    void TurnOff();
    bool IsPlaying() const;

private:
    IAudio& audio_;
    const IPreferences& preferences_;
};

}  // namespace lexiloop
