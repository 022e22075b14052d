/*
 * Exercises the bookkeeping of an audio player without listening for sound: how often a loop has
 * started on a bus, whether it still plays, and which effects were started.
 */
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
    // Only real starts count: the repeated request left the count at 1, and starting again after
    // the stop makes it 2.
    EXPECT_EQ(audio.LoopStarts(AudioBus::Music), 2);
    EXPECT_FALSE(audio.IsLoopPlaying(AudioBus::Ambient));
}

TEST(NullAudio, LogsEffectsThatStartAndNoneWhileMuted) {
    NullAudio audio;
    audio.PlayEffect("hint");
    audio.SetMuted(true);
    // An id of 0 means that nothing started, so "reward" must also be absent from the list below.
    EXPECT_EQ(audio.PlayEffect("reward"), 0u);
    audio.SetMuted(false);
    audio.PlayEffect("hint");
    EXPECT_EQ(audio.PlayedEffects(), (std::vector<std::string>{"hint", "hint"}));
}

TEST(NullAudio, KeepsTheNewestEffectsOfALongSession) {
    NullAudio audio;
    // Well past twice KEPT_EFFECTS, the most the list may hold, so older entries must have been
    // dropped by the end.
    const std::size_t total = 5 * NullAudio::KEPT_EFFECTS + 7;
    for (std::size_t i = 0; i < total; ++i) audio.PlayEffect("e" + std::to_string(i));
    const auto& played = audio.PlayedEffects();
    ASSERT_GE(played.size(), NullAudio::KEPT_EFFECTS);
    ASSERT_LE(played.size(), 2 * NullAudio::KEPT_EFFECTS);
    // The newest ones, still in order and none skipped.
    for (std::size_t i = 0; i < played.size(); ++i) EXPECT_EQ(played[i], "e" + std::to_string(total - played.size() + i));
}

}  // namespace
}  // namespace lexiloop
