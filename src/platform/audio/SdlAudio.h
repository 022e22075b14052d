#pragma once
// IAudio over SDL_mixer. Effects get any free mixer channel, and more channels are added when
// all are busy, so effects overlap without limit; two reserved channels carry the music and
// ambient loops. Owns the mixer, its chunks and the audio subsystem while alive.

#include <map>
#include <memory>
#include <string>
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
    PlaybackId PlayEffect(std::string_view clip) override;
    bool IsPlaying(PlaybackId id) const override;
    void PlayLoop(AudioBus bus, std::string_view clip) override;
    void StopLoop(AudioBus bus) override;
    bool IsLoopPlaying(AudioBus bus) const override;
    void RewindLoop(AudioBus bus) override;
    void SetVolume(AudioBus bus, float volume) override;
    float GetVolume(AudioBus bus) const override;
    void SetMuted(bool muted) override;
    bool IsMuted() const override { return muted_; }

private:
    SdlAudio() = default;
    Mix_Chunk* Find(std::string_view name) const;
    void ApplyVolumes();
    int ChannelVolume(AudioBus bus) const;

    std::map<std::string, Mix_Chunk*, std::less<>> chunks_;
    std::vector<PlaybackId> channelIds_;  // what each effect channel last started
    std::map<AudioBus, std::string> loopClips_;
    std::map<AudioBus, float> volumes_;
    bool muted_ = false;
    PlaybackId next_ = 1;
};

}  // namespace lexiloop
