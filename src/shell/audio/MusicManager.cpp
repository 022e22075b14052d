/*
 * Keeps one loop on the music bus and holds no playing state of its own: IsPlaying asks the audio,
 * and TurnOn reads the preference afresh, where a missing setting counts as on.
 */
#include "shell/audio/MusicManager.h"

#include "platform/audio/IAudio.h"
#include "platform/storage/IPreferences.h"

namespace lexiloop {

MusicManager* MusicManager::Instance = nullptr;

MusicManager::MusicManager(IAudio& audio, const IPreferences& preferences) : audio_(audio), preferences_(preferences) {
    if (preferences_.GetInt("Music", 1) == 1) TurnOn();
}

void MusicManager::TurnOn() {
    if (IsPlaying() || preferences_.GetInt("Music", 1) != 1) return;
    audio_.PlayLoop(AudioBus::Music, CLIP);
}

void MusicManager::TurnOff() {
    audio_.StopLoop(AudioBus::Music);
}

bool MusicManager::IsPlaying() const {
    return audio_.IsLoopPlaying(AudioBus::Music);
}

void MusicManager::ResetToBeginning() {
    audio_.RewindLoop(AudioBus::Music);
}

}  // namespace lexiloop
