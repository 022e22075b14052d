#include "platform/audio/NullAudio.h"

#include <gtest/gtest.h>

namespace lexiloop {
namespace {

TEST(NullAudio, StartingTheLoopThatAlreadyPlaysRestartsNothing) {
    NullAudio audio;
    audio.PlayLoop(AudioBus::Music, "Music/Music");
    audio.PlayLoop(AudioBus::Music, "Music/Music");
    EXPECT_EQ(audio.LoopStarts(AudioBus::Music), 1);
    audio.StopLoop(AudioBus::Music);
    EXPECT_FALSE(audio.IsLoopPlaying(AudioBus::Music));
    audio.PlayLoop(AudioBus::Music, "Music/Music");
    EXPECT_EQ(audio.LoopStarts(AudioBus::Music), 2);
    EXPECT_FALSE(audio.IsLoopPlaying(AudioBus::Ambient));
}

TEST(NullAudio, LogsEffectsThatStartAndNoneWhileMuted) {
    NullAudio audio;
    audio.PlayEffect("hint");
    audio.SetMuted(true);
    EXPECT_EQ(audio.PlayEffect("reward"), 0u);
    audio.SetMuted(false);
    audio.PlayEffect("hint");
    EXPECT_EQ(audio.PlayedEffects(), (std::vector<std::string>{"hint", "hint"}));
}

}  // namespace
}  // namespace lexiloop
