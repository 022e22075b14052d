/*
 * Records what would have sounded instead of playing it: effects go into a log, loops into a clip
 * name and a start counter per bus. An empty clip name marks a stopped loop, and the restart
 * guard, the playing query and the rewind all rest on that.
 */
#include "platform/audio/NullAudio.h"

#include <algorithm>

namespace lexiloop {

void NullAudio::AddClip(const std::string&, AudioClip) {}

bool NullAudio::HasClip(std::string_view) const { return true; }

// The log grows to 4096 names; the next effect then drops the oldest 2048 and becomes entry 2049.
IAudio::PlaybackId NullAudio::PlayEffect(std::string_view clip) {
    if (muted_ || GetVolume(AudioBus::Effects) <= 0.0f) return 0;
    // Dropped in halves so each effect costs the same on average.
    if (played_.size() >= 2 * KEPT_EFFECTS) played_.erase(played_.begin(), played_.end() - KEPT_EFFECTS);
    played_.emplace_back(clip);
    return next_++;
}

void NullAudio::PlayLoop(AudioBus bus, std::string_view clip) {
    if (bus == AudioBus::Effects) return;
    Loop& loop = loops_[bus];
    if (loop.clip == clip) return;
    loop.clip = std::string(clip);
    ++loop.starts;
}

// The start counter stays, so playing the same clip again afterwards counts as a new start.
void NullAudio::StopLoop(AudioBus bus) { loops_[bus].clip.clear(); }

bool NullAudio::IsLoopPlaying(AudioBus bus) const {
    auto it = loops_.find(bus);
    return it != loops_.end() && !it->second.clip.empty();
}

void NullAudio::RewindLoop(AudioBus bus) {
    if (IsLoopPlaying(bus)) ++loops_[bus].starts;
}

void NullAudio::SetVolume(AudioBus bus, float volume) { volumes_[bus] = std::clamp(volume, 0.0f, 1.0f); }

float NullAudio::GetVolume(AudioBus bus) const {
    auto it = volumes_.find(bus);
    return it == volumes_.end() ? 1.0f : it->second;
}

int NullAudio::LoopStarts(AudioBus bus) const {
    auto it = loops_.find(bus);
    return it == loops_.end() ? 0 : it->second.starts;
}

std::string NullAudio::LoopClip(AudioBus bus) const {
    auto it = loops_.find(bus);
    return it == loops_.end() ? std::string() : it->second.clip;
}

}  // namespace lexiloop
