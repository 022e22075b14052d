/*
 * Controls one looping clip on the ambient bus according to a saved preference. No playing flag is
 * kept here; the audio layer is asked each time, so the two cannot disagree.
 */
#include "shell/audio/AmbientSoundManager.h"

#include "platform/audio/IAudio.h"
#include "platform/storage/IPreferences.h"

namespace lexiloop {

AmbientSoundManager* AmbientSoundManager::Instance = nullptr;

AmbientSoundManager::AmbientSoundManager(IAudio& audio, const IPreferences& preferences) : audio_(audio), preferences_(preferences) {
    // A preference that was never saved counts as on.
    if (preferences_.GetInt("Ambient", 1) == 1) TurnOn();
}

void AmbientSoundManager::TurnOn() {
    if (IsPlaying() || preferences_.GetInt("Ambient", 1) != 1) return;
    audio_.PlayLoop(AudioBus::Ambient, CLIP);
}

void AmbientSoundManager::TurnOff() {
    audio_.StopLoop(AudioBus::Ambient);
}

bool AmbientSoundManager::IsPlaying() const {
    return audio_.IsLoopPlaying(AudioBus::Ambient);
}

}  // namespace lexiloop
