#pragma once
// IAudio over SDL_mixer. Effects get any free mixer channel, and more channels are added when
// all are busy, so effects overlap without limit; two reserved channels carry the music and
// ambient loops. Clips given by AddClipsFrom are made on a worker thread, so the window shows
// before the sounds are ready. Owns the mixer, its chunks, that thread and the audio subsystem.

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/audio/IAudio.h"

struct Mix_Chunk;

namespace lexiloop {

class SdlAudio : public IAudio {
public:
    // Null (with a log line) when no audio device opens; callers then use NullAudio.
    static std::unique_ptr<SdlAudio> Create();
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    void AddClip(const std::string& name, AudioClip clip) override;
    bool HasClip(std::string_view name) const override;
    void AddClipsFrom(const std::vector<std::string>& names, std::function<AudioClip(std::string_view)> make) override;
    // Blocks until every clip handed to AddClipsFrom is ready (tests and benchmarks).
    void WaitForClips();
    PlaybackId PlayEffect(std::string_view clip) override;
    bool IsPlaying(PlaybackId id) const override;
    void PlayLoop(AudioBus bus, std::string_view clip) override;
    void StopLoop(AudioBus bus) override;
    bool IsLoopPlaying(AudioBus bus) const override;
    void RewindLoop(AudioBus bus) override;
    void SetLoopsPaused(bool paused) override;
    bool AreLoopsPaused() const override {
        std::lock_guard lock(mutex_);
        return loopsPaused_;
    }
    void SetVolume(AudioBus bus, float volume) override;
    float GetVolume(AudioBus bus) const override;
    void SetMuted(bool muted) override;
    bool IsMuted() const override {
        std::lock_guard lock(mutex_);
        return muted_;
    }

private:
    SdlAudio() = default;
    Mix_Chunk* Find(std::string_view name) const;
    void Adopt(const std::string& name, Mix_Chunk* chunk);
    void StartLoop(AudioBus bus, Mix_Chunk* chunk, std::string_view clip);
    void ApplyVolumes();
    bool LoopPlaying(AudioBus bus) const;
    float Volume(AudioBus bus) const;
    int ChannelVolume(AudioBus bus) const;

    std::map<std::string, Mix_Chunk*, std::less<>> chunks_;
    std::vector<PlaybackId> channelIds_;  // what each effect channel last started
    std::map<AudioBus, std::string> loopClips_;
    std::map<AudioBus, float> volumes_;
    bool muted_ = false;
    bool loopsPaused_ = false;
    PlaybackId next_ = 1;

    // Every member above is shared with the worker and guarded by this.
    mutable std::mutex mutex_;
    std::set<std::string, std::less<>> coming_;          // clips the worker has still to make
    std::map<AudioBus, std::string> waitingLoops_;        // loops asked for before their clip
    std::atomic<bool> stop_{false};
    std::thread worker_;
};

}  // namespace lexiloop
