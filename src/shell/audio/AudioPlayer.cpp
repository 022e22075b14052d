/*
 * Play starts the clip and arms a check, and Update then returns the node to its pool once the
 * playback is zero or has ended.
 */
#include "shell/audio/AudioPlayer.h"

#include "platform/engine/Engine.h"

namespace lexiloop {

NodeTemplate AudioPlayer::Template(IAudio& audio) {
    return {"AudioPlayer", [&audio](Node& node) { node.AddComponent<AudioPlayer>(audio); }};
}

void AudioPlayer::Play(std::string_view clip) {
    clip_ = std::string(clip);
    playback_ = audio_.PlayEffect(clip);
    started_ = true;
}

void AudioPlayer::Update(float) {
    if (started_ && !isPlaying()) engine().pool().Return(&node());
}

}  // namespace lexiloop
