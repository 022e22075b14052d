#pragma once
// Sound playback by clip name ("wordFound", "Music/Music", "Ambient/Forest"): one-shot effects
// that overlap freely, one looping music player and one looping ambient player. The audio owns
// its clips; a name nobody added plays nothing. Main thread only.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace lexiloop {

enum class AudioBus { Effects = 0, Music = 1, Ambient = 2 };

class IAudio {
public:
    using PlaybackId = std::uint32_t;  // 0 = nothing is playing

    virtual ~IAudio() = default;

    virtual void AddClip(const std::string& name, AudioClip clip) = 0;
    virtual bool HasClip(std::string_view name) const = 0;
    // Clips that `make` builds from their names. An audio may build them on another thread: a
    // clip then counts as known at once and sounds from when it is ready (a loop asked for before
    // that starts then; an effect asked for before that is skipped).
    virtual void AddClipsFrom(const std::vector<std::string>& names, std::function<AudioClip(std::string_view)> make) {
        for (const std::string& name : names) AddClip(name, make(name));
    }

    // 0 when the clip is unknown, effects are muted or no voice could be had.
    virtual PlaybackId PlayEffect(std::string_view clip) = 0;
    virtual bool IsPlaying(PlaybackId id) const = 0;

    // Starting the clip that already plays on a loop player restarts nothing.
    virtual void PlayLoop(AudioBus bus, std::string_view clip) = 0;  // Music or Ambient
    virtual void StopLoop(AudioBus bus) = 0;
    virtual bool IsLoopPlaying(AudioBus bus) const = 0;
    virtual void RewindLoop(AudioBus bus) = 0;  // play position back to 0
    // Holds both loop players where they are (the window is in the background) and lets them go
    // on from there; a loop started while held stays silent until then.
    virtual void SetLoopsPaused(bool paused) = 0;
    virtual bool AreLoopsPaused() const = 0;

    virtual void SetVolume(AudioBus bus, float volume) = 0;  // 0..1
    virtual float GetVolume(AudioBus bus) const = 0;
    virtual void SetMuted(bool muted) = 0;  // everything, keeping the volumes
    virtual bool IsMuted() const = 0;
};

}  // namespace lexiloop
