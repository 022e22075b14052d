#pragma once

#include <string_view>

namespace lexiloop {

class IAudio;
class IPreferences;

// Starts and stops the background music on its own looping player, obeying the "Music" switch.
// Lives as long as the game, so the sound goes on across screens. Audio and preferences are borrowed.
class MusicManager {
public:
    static MusicManager* Instance;
    static constexpr std::string_view CLIP = "Music/Music";

    // Starts the sound at once when the switch is on.
    MusicManager(IAudio& audio, const IPreferences& preferences);

    // Nothing when the sound already plays or the switch is off, so a playing loop never restarts.
    void TurnOn();
    void TurnOff();
    bool IsPlaying() const;
    void ResetToBeginning();

private:
    IAudio& audio_;
    const IPreferences& preferences_;
};

}  // namespace lexiloop
