/*
 * Plays each one-shot sound on a pooled player node placed under a root node that this class
 * creates in the scene. The "Sound" preference is read at every play, so a change takes effect
 * from the next sound.
 */
#include "shell/audio/AudioManager.h"

#include <array>

#include "platform/engine/Engine.h"
#include "platform/storage/IPreferences.h"
#include "shell/audio/AudioPlayer.h"

namespace lexiloop {

AudioManager* AudioManager::Instance = nullptr;

AudioManager::AudioManager(Engine& engine, IAudio& audio, const IPreferences& preferences)
    : engine_(engine), preferences_(preferences), template_(AudioPlayer::Template(audio)) {
    root_ = engine.scene().root().CreateChild("AudioManager");
}

AudioManager::~AudioManager() {
    // The root may already have been destroyed along with its scene, so it is checked before being
    // destroyed here.
    if (!root_->isDestroyed()) root_->Destroy();
}

void AudioManager::PlaySound(std::string_view clip) {
    if (preferences_.GetInt("Sound", 1) == 0) return;
    Node* node = engine_.pool().Get(template_, {}, root_);
    node->GetComponent<AudioPlayer>()->Play(clip);
}

void AudioManager::PlaySelectionSound(int stage) {
    static constexpr std::array<std::string_view, 10> stages{selection1, selection2, selection3, selection4,
                                                             selection5, selection6, selection7, selection8,
                                                             selection9, selection10};
    // Stage 1 maps to index 0 and stage 9 to index 8; 0, negatives and anything from 10 up use
    // selection10.
    PlaySound(stage >= 1 && stage <= 9 ? stages[static_cast<size_t>(stage - 1)] : selection10);
}

size_t AudioManager::ActivePlayerCount() const {
    size_t count = 0;
    // Inactive children are not counted, as they are not in use.
    for (size_t i = 0; i < root_->childCount(); ++i)
        if (root_->child(i)->activeSelf()) ++count;
    return count;
}

}  // namespace lexiloop
