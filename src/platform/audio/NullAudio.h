#pragma once
// Audio that makes no sound, for headless runs and tests. Every clip name counts as known (no
// clips need making); it logs what was started, effects end at once, and the loop players
// report playing until stopped, so callers that poll or guard against restarts behave as usual.
// The log keeps only the newest effects: a headless session can run for thousands of levels.

#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "platform/audio/IAudio.h"

namespace lexiloop {

class NullAudio : public IAudio {
public:
    void AddClip(const std::string& name, AudioClip clip) override;
    bool HasClip(std::string_view name) const override;
    PlaybackId PlayEffect(std::string_view clip) override;
    bool IsPlaying(PlaybackId id) const override { return false; }
    void PlayLoop(AudioBus bus, std::string_view clip) override;
    void StopLoop(AudioBus bus) override;
    bool IsLoopPlaying(AudioBus bus) const override;
    void RewindLoop(AudioBus bus) override;
    void SetLoopsPaused(bool paused) override { loopsPaused_ = paused; }
    bool AreLoopsPaused() const override { return loopsPaused_; }
    void SetVolume(AudioBus bus, float volume) override;
    float GetVolume(AudioBus bus) const override;
    void SetMuted(bool muted) override { muted_ = muted; }
    bool IsMuted() const override { return muted_; }

    // At least the newest KEPT_EFFECTS (all of them until then) and at most twice as many.
    static constexpr std::size_t KEPT_EFFECTS = 2048;

    // The effects that started, in order, oldest first.
    const std::vector<std::string>& PlayedEffects() const { return played_; }
    // How often a loop player was (re)started, rewinds included.
    int LoopStarts(AudioBus bus) const;
    // The clip on a loop player; empty when stopped.
    std::string LoopClip(AudioBus bus) const;

private:
    struct Loop {
        std::string clip;
        int starts = 0;
    };

    std::vector<std::string> played_;
    std::map<AudioBus, Loop> loops_;
    std::map<AudioBus, float> volumes_;
    bool muted_ = false;
    bool loopsPaused_ = false;
    PlaybackId next_ = 1;
};

}  // namespace lexiloop
