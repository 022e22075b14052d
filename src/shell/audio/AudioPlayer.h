#pragma once

#include <string>
#include <string_view>

#include "platform/audio/IAudio.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/NodeTemplate.h"

namespace lexiloop {

// One pooled effect voice: plays its clip once through the audio and, checking every frame, goes
// back to its pool when the clip has stopped. The audio is borrowed from the composition root.
class AudioPlayer : public Behaviour {
public:
    // The pool's template; players made from it play through `audio`.
    static NodeTemplate Template(IAudio& audio);

    explicit AudioPlayer(IAudio& audio) : audio_(audio) {}

    void Play(std::string_view clip);
    bool isPlaying() const { return playback_ != 0 && audio_.IsPlaying(playback_); }
    const std::string& clip() const { return clip_; }

protected:
    void OnEnable() override { started_ = false; }
    void Update(float dt) override;

private:
    IAudio& audio_;
    std::string clip_;
    IAudio::PlaybackId playback_ = 0;
    bool started_ = false;
};

}  // namespace lexiloop
