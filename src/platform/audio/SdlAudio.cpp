/*
 * Plays clips through SDL_mixer, with one mutex guarding the state that the caller's thread and
 * the clip worker share. A clip becomes a WAV image, then a chunk, and Adopt files it under its
 * name and starts any loop that was waiting for it. Public methods take the mutex, which is not
 * recursive, so code that holds it must call the private Find, Volume, LoopPlaying, StartLoop,
 * Adopt and ApplyVolumes, which expect it to be held already. Chunks are made outside the lock, so
 * slow synthesis does not hold up playback calls.
 */
#include "platform/audio/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstring>

#include "platform/Log.h"
#include "platform/MemoryRelease.h"

namespace lexiloop {

namespace {

constexpr int MUSIC_CHANNEL = 0;
constexpr int AMBIENT_CHANNEL = 1;
constexpr int RESERVED = 2;
// Includes the two reserved channels, which leaves 22 for effects before the first growth.
constexpr int FIRST_CHANNELS = 24;

// Every bus but Music maps to the ambient channel, so callers must turn Effects away first.
int LoopChannel(AudioBus bus) { return bus == AudioBus::Music ? MUSIC_CHANNEL : AMBIENT_CHANNEL; }

// A RIFF/WAVE image of a mono 16-bit clip, which SDL_mixer converts to the device format.
std::vector<std::uint8_t> ToWav(const AudioClip& clip) {
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(clip.samples.size() * 2);
    std::vector<std::uint8_t> out;
    out.reserve(44 + dataBytes);
    // Shifting writes the low byte first on any host, as the format demands.
    auto put32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    };
    auto put16 = [&](std::uint16_t v) {
        out.push_back(static_cast<std::uint8_t>(v));
        out.push_back(static_cast<std::uint8_t>(v >> 8));
    };
    auto tag = [&](const char* t) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(t[i]));
    };
    tag("RIFF");
    // This size leaves out the first 8 bytes of the file: 44100 samples make 88200 data bytes,
    // 88236 here and 88244 in all.
    put32(36 + dataBytes);
    tag("WAVE");
    tag("fmt ");
    put32(16);
    put16(1);  // PCM
    put16(1);  // mono
    put32(static_cast<std::uint32_t>(clip.sampleRate));
    put32(static_cast<std::uint32_t>(clip.sampleRate) * 2);
    put16(2);
    put16(16);
    tag("data");
    put32(dataBytes);
    for (std::int16_t s : clip.samples) put16(static_cast<std::uint16_t>(s));
    return out;
}

}  // namespace

std::unique_ptr<SdlAudio> SdlAudio::Create() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("[SdlAudio] No audio: ") + SDL_GetError());
        return nullptr;
    }
    // Mono like every clip: a stereo mixer would hold each clip twice over.
    if (Mix_OpenAudio(AudioClip::SAMPLE_RATE, AUDIO_S16SYS, 1, 1024) != 0) {
        Log::Warning(std::string("[SdlAudio] No audio device: ") + Mix_GetError());
        // Undoes the init above, since no object exists whose destructor would do it.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(FIRST_CHANNELS);
    // Keeps a play on "any free channel" from taking the two loop channels.
    Mix_ReserveChannels(RESERVED);
    std::unique_ptr<SdlAudio> audio(new SdlAudio());
    audio->channelIds_.assign(FIRST_CHANNELS, 0);
    return audio;
}

// The order matters: the worker files chunks through this object, so it must end before they are
// freed, and the channels must be silent before their chunks go. The worker looks at the stop flag
// between clips, so the wait lasts at most for the clip in hand.
SdlAudio::~SdlAudio() {
    stop_ = true;
    if (worker_.joinable()) worker_.join();
    Mix_HaltChannel(-1);
    for (auto& [name, chunk] : chunks_) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Returns null for a clip without samples or with a sample rate of 0 or less. The mixer converts
// the image into memory of its own, so the local buffer may go when this returns; the final 1
// makes it close the reader as well.
static Mix_Chunk* ToChunk(const std::string& name, const AudioClip& clip) {
    if (clip.samples.empty() || clip.sampleRate <= 0) return nullptr;
    const std::vector<std::uint8_t> wav = ToWav(clip);
    Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
    if (!chunk) Log::Error("[SdlAudio] Cannot use clip " + name + ": " + Mix_GetError());
    return chunk;
}

void SdlAudio::AddClip(const std::string& name, AudioClip clip) {
    Mix_Chunk* chunk = ToChunk(name, clip);
    if (!chunk) return;
    std::lock_guard lock(mutex_);
    Adopt(name, chunk);
}

// Takes over the chunk, which the destructor or a later clip of the same name frees. The mutex
// must be held, as both the worker and AddClip come through here.
void SdlAudio::Adopt(const std::string& name, Mix_Chunk* chunk) {
    auto it = chunks_.find(name);
    if (it != chunks_.end()) {
        // The old chunk may be sounding; stop it before it is freed.
        for (int ch = 0; ch < Mix_AllocateChannels(-1); ++ch)
            if (Mix_GetChunk(ch) == it->second) Mix_HaltChannel(ch);
        Mix_FreeChunk(it->second);
        it->second = chunk;
    } else {
        chunks_.emplace(name, chunk);
    }
    coming_.erase(name);
    for (auto w = waitingLoops_.begin(); w != waitingLoops_.end();) {
        if (w->second == name) {
            const AudioBus bus = w->first;
            // Erased before StartLoop, with the bus copied first, because the entry is gone
            // afterwards; StartLoop itself leaves this map alone.
            w = waitingLoops_.erase(w);
            StartLoop(bus, chunk, name);
        } else {
            ++w;
        }
    }
}

// The names are registered before the thread starts, so HasClip is true for them as soon as this
// returns. `make` runs on the worker and must not touch state that belongs to the main thread.
void SdlAudio::AddClipsFrom(const std::vector<std::string>& names, std::function<AudioClip(std::string_view)> make) {
    // Assigning to a thread that is still joinable would end the program, so a second call blocks
    // until the first batch is done.
    if (worker_.joinable()) worker_.join();  // one batch at a time
    {
        std::lock_guard lock(mutex_);
        coming_.insert(names.begin(), names.end());
    }
    worker_ = std::thread([this, names, make = std::move(make)] {
        for (const std::string& name : names) {
            if (stop_) return;
            Mix_Chunk* chunk = ToChunk(name, make(name));
            // Locked only now, after the clip has been synthesised and converted.
            std::lock_guard lock(mutex_);
            if (chunk) Adopt(name, chunk);
            else coming_.erase(name);
        }
        // The synthesis's scratch buffers were freed into this thread's own arena, which would
        // otherwise keep them resident for the rest of the run.
        ReleaseFreedMemory();
    });
}

void SdlAudio::WaitForClips() {
    if (worker_.joinable()) worker_.join();
}

bool SdlAudio::HasClip(std::string_view name) const {
    std::lock_guard lock(mutex_);
    return Find(name) != nullptr || coming_.count(name) != 0;
}

Mix_Chunk* SdlAudio::Find(std::string_view name) const {
    auto it = chunks_.find(name);
    return it == chunks_.end() ? nullptr : it->second;
}

// A clip the worker has still to make is not found here and gives 0, even though HasClip is true
// for it.
IAudio::PlaybackId SdlAudio::PlayEffect(std::string_view clip) {
    std::lock_guard lock(mutex_);
    Mix_Chunk* chunk = Find(clip);
    if (!chunk || muted_ || Volume(AudioBus::Effects) <= 0.0f) return 0;
    int ch = Mix_PlayChannel(-1, chunk, 0);
    // No channel was free: the count doubles, 24 to 48 the first time, and the play is tried once
    // more.
    if (ch < 0) {
        const int more = Mix_AllocateChannels(-1) * 2;
        Mix_AllocateChannels(more);
        channelIds_.resize(static_cast<std::size_t>(more), 0);
        ch = Mix_PlayChannel(-1, chunk, 0);
    }
    if (ch < 0) {
        Log::Warning(std::string("[SdlAudio] Cannot play ") + std::string(clip) + ": " + Mix_GetError());
        return 0;
    }
    Mix_Volume(ch, ChannelVolume(AudioBus::Effects));
    if (static_cast<std::size_t>(ch) >= channelIds_.size()) channelIds_.resize(static_cast<std::size_t>(ch) + 1, 0);
    // Overwrites the id of the effect that last used this channel, so IsPlaying then reports that
    // older id as finished.
    channelIds_[static_cast<std::size_t>(ch)] = next_;
    return next_++;
}

bool SdlAudio::IsPlaying(PlaybackId id) const {
    if (id == 0) return false;
    std::lock_guard lock(mutex_);
    for (std::size_t ch = RESERVED; ch < channelIds_.size(); ++ch)
        if (channelIds_[ch] == id) return Mix_Playing(static_cast<int>(ch)) != 0;
    return false;
}

void SdlAudio::PlayLoop(AudioBus bus, std::string_view clip) {
    if (bus == AudioBus::Effects) return;
    std::lock_guard lock(mutex_);
    // Also true for a loop still waiting for its clip, so asking again changes nothing.
    if (LoopPlaying(bus) && loopClips_[bus] == clip) return;
    Mix_Chunk* chunk = Find(clip);
    if (!chunk && coming_.count(clip)) {
        // The previous loop falls silent at once, and the bus stays quiet until Adopt starts the
        // new clip.
        Mix_HaltChannel(LoopChannel(bus));
        waitingLoops_[bus] = std::string(clip);
        loopClips_[bus] = std::string(clip);
        return;
    }
    // An unknown name leaves whatever the bus is playing untouched.
    if (!chunk) {
        Log::Warning(std::string("[SdlAudio] No clip ") + std::string(clip));
        return;
    }
    // Without this, an earlier request still waiting would take the channel over when its clip
    // arrived.
    waitingLoops_.erase(bus);
    StartLoop(bus, chunk, clip);
}

void SdlAudio::StartLoop(AudioBus bus, Mix_Chunk* chunk, std::string_view clip) {
    const int ch = LoopChannel(bus);
    Mix_Volume(ch, ChannelVolume(bus));
    if (Mix_PlayChannel(ch, chunk, -1) < 0) {
        Log::Warning(std::string("[SdlAudio] Cannot play ") + std::string(clip) + ": " + Mix_GetError());
        // Forgetting the name makes the bus count as stopped, so the same clip can be asked for
        // again.
        loopClips_.erase(bus);
        return;
    }
    // Playing a channel lets it go even when it was held.
    if (loopsPaused_) Mix_Pause(ch);
    loopClips_[bus] = std::string(clip);
}

void SdlAudio::SetLoopsPaused(bool paused) {
    std::lock_guard lock(mutex_);
    // Remembered because StartLoop and RewindLoop must hold again any channel they play meanwhile.
    loopsPaused_ = paused;
    for (const int ch : {MUSIC_CHANNEL, AMBIENT_CHANNEL}) {
        if (paused) Mix_Pause(ch);
        else Mix_Resume(ch);
    }
}

void SdlAudio::StopLoop(AudioBus bus) {
    if (bus == AudioBus::Effects) return;
    std::lock_guard lock(mutex_);
    Mix_HaltChannel(LoopChannel(bus));
    loopClips_.erase(bus);
    // Otherwise Adopt would start the stopped loop once its clip was ready.
    waitingLoops_.erase(bus);
}

bool SdlAudio::IsLoopPlaying(AudioBus bus) const {
    std::lock_guard lock(mutex_);
    return LoopPlaying(bus);
}

bool SdlAudio::LoopPlaying(AudioBus bus) const {
    if (bus == AudioBus::Effects || !loopClips_.count(bus)) return false;
    // The remembered name alone is not enough, since Adopt halts a channel when it replaces the
    // chunk sounding there.
    return waitingLoops_.count(bus) != 0 || Mix_Playing(LoopChannel(bus)) != 0;
}

void SdlAudio::RewindLoop(AudioBus bus) {
    std::lock_guard lock(mutex_);
    // A waiting loop will start at its beginning anyway and has no chunk to play yet.
    if (!LoopPlaying(bus) || waitingLoops_.count(bus)) return;
    const std::string clip = loopClips_[bus];
    Mix_PlayChannel(LoopChannel(bus), Find(clip), -1);
    if (loopsPaused_) Mix_Pause(LoopChannel(bus));
}

int SdlAudio::ChannelVolume(AudioBus bus) const {
    // Scales 0..1 to the mixer's 0..128, rounded to the nearest step: 0.7 gives 89.6 and so 90.
    return muted_ ? 0 : static_cast<int>(Volume(bus) * MIX_MAX_VOLUME + 0.5f);
}

// Volume belongs to the channel, so this reaches sounds already playing; those that are muted run
// on silently.
void SdlAudio::ApplyVolumes() {
    Mix_Volume(MUSIC_CHANNEL, ChannelVolume(AudioBus::Music));
    Mix_Volume(AMBIENT_CHANNEL, ChannelVolume(AudioBus::Ambient));
    for (int ch = RESERVED; ch < Mix_AllocateChannels(-1); ++ch) Mix_Volume(ch, ChannelVolume(AudioBus::Effects));
}

void SdlAudio::SetVolume(AudioBus bus, float volume) {
    std::lock_guard lock(mutex_);
    volumes_[bus] = std::clamp(volume, 0.0f, 1.0f);
    ApplyVolumes();
}

float SdlAudio::GetVolume(AudioBus bus) const {
    std::lock_guard lock(mutex_);
    return Volume(bus);
}

float SdlAudio::Volume(AudioBus bus) const {
    auto it = volumes_.find(bus);
    return it == volumes_.end() ? 1.0f : it->second;
}

void SdlAudio::SetMuted(bool muted) {
    std::lock_guard lock(mutex_);
    // The stored volumes are not touched, so unmuting brings each bus back to its own level.
    muted_ = muted;
    ApplyVolumes();
}

}  // namespace lexiloop
