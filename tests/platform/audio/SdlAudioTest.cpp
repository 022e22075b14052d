#include "platform/audio/SdlAudio.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <future>
#include <set>

#include "platform/audio/SoundSynth.h"

namespace lexiloop {
namespace {

// SDL's dummy audio driver mixes without a sound card.
class SdlAudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        audio = SdlAudio::Create();
        ASSERT_NE(audio, nullptr);
        audio->AddClip("reward", SoundSynth::Make("reward"));
        audio->AddClip("loop", SoundSynth::Make("wordFound"));
    }
    void TearDown() override {
        audio.reset();
        unsetenv("SDL_AUDIODRIVER");
    }

    std::unique_ptr<SdlAudio> audio;
};

TEST_F(SdlAudioTest, EffectsOverlapWithoutALimit) {
    std::set<IAudio::PlaybackId> ids;
    for (int i = 0; i < 60; ++i) {
        const IAudio::PlaybackId id = audio->PlayEffect("reward");
        ASSERT_NE(id, 0u) << i;
        ids.insert(id);
    }
    EXPECT_EQ(ids.size(), 60u);
    for (IAudio::PlaybackId id : ids) EXPECT_TRUE(audio->IsPlaying(id));
    EXPECT_EQ(audio->PlayEffect("noSuchClip"), 0u);
}

TEST_F(SdlAudioTest, MutingOrZeroVolumeStartsNoEffect) {
    audio->SetMuted(true);
    EXPECT_EQ(audio->PlayEffect("reward"), 0u);
    audio->SetMuted(false);
    audio->SetVolume(AudioBus::Effects, 0);
    EXPECT_EQ(audio->PlayEffect("reward"), 0u);
    audio->SetVolume(AudioBus::Effects, 0.5f);
    EXPECT_NE(audio->PlayEffect("reward"), 0u);
}

TEST_F(SdlAudioTest, LoopPlayersRunIndependentlyUntilStopped) {
    audio->PlayLoop(AudioBus::Music, "loop");
    audio->PlayLoop(AudioBus::Ambient, "reward");
    EXPECT_TRUE(audio->IsLoopPlaying(AudioBus::Music));
    EXPECT_TRUE(audio->IsLoopPlaying(AudioBus::Ambient));
    for (int i = 0; i < 40; ++i) audio->PlayEffect("reward");  // effects never take a loop's channel
    audio->StopLoop(AudioBus::Music);
    EXPECT_FALSE(audio->IsLoopPlaying(AudioBus::Music));
    EXPECT_TRUE(audio->IsLoopPlaying(AudioBus::Ambient));
    audio->PlayLoop(AudioBus::Music, "noSuchClip");
    EXPECT_FALSE(audio->IsLoopPlaying(AudioBus::Music));
}

// A window in the background holds its music where it is; a loop started or rewound meanwhile
// (the level set changed its ambient sound) waits too, and everything goes on together.
TEST_F(SdlAudioTest, HeldLoopsStaySilentUntilLetGo) {
    audio->PlayLoop(AudioBus::Music, "loop");
    audio->SetLoopsPaused(true);
    audio->PlayLoop(AudioBus::Ambient, "reward");
    audio->RewindLoop(AudioBus::Music);
    EXPECT_TRUE(audio->AreLoopsPaused());
    for (const int channel : {0, 1}) EXPECT_EQ(Mix_Paused(channel), 1) << channel;
    EXPECT_TRUE(audio->IsLoopPlaying(AudioBus::Music)) << "held, not stopped";
    EXPECT_NE(audio->PlayEffect("reward"), 0u) << "effects are not held";

    audio->SetLoopsPaused(false);
    for (const int channel : {0, 1}) {
        EXPECT_EQ(Mix_Paused(channel), 0) << channel;
        EXPECT_EQ(Mix_Playing(channel), 1) << channel;
    }
}

// The clips are made on a worker so the window shows at once; a player never hears a sound that
// is not made yet, nor misses the music asked for before it was.
TEST_F(SdlAudioTest, ClipsMadeInTheBackgroundSoundOnceReady) {
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    audio->AddClipsFrom({"music", "ambient"}, [released](std::string_view) {
        released.wait();
        return SoundSynth::Make("wordFound");
    });
    EXPECT_TRUE(audio->HasClip("music"));
    audio->PlayLoop(AudioBus::Music, "music");
    audio->PlayLoop(AudioBus::Ambient, "ambient");
    audio->StopLoop(AudioBus::Ambient);  // switched off before its clip was ready
    EXPECT_TRUE(audio->IsLoopPlaying(AudioBus::Music)) << "asked for, it counts as playing";
    EXPECT_EQ(audio->PlayEffect("music"), 0u) << "an effect not made yet is skipped";
    release.set_value();
    audio->WaitForClips();
    EXPECT_TRUE(audio->IsLoopPlaying(AudioBus::Music));
    EXPECT_FALSE(audio->IsLoopPlaying(AudioBus::Ambient));
    EXPECT_NE(audio->PlayEffect("music"), 0u);
}

}  // namespace
}  // namespace lexiloop
