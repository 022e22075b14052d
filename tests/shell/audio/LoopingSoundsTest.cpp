// The music and the ambient sound: one looping player each, started and stopped by its switch.
#include <gtest/gtest.h>

#include "platform/audio/NullAudio.h"
#include "platform/storage/MemoryPreferences.h"
#include "shell/audio/AmbientSoundManager.h"
#include "shell/audio/MusicManager.h"

namespace lexiloop {
namespace {

// Runs the same rules on either manager, which must offer CLIP, TurnOn, TurnOff and a constructor
// taking the audio and the preferences.
template <class Manager>
void ExpectSwitchRules(AudioBus bus, const char* preference) {
    SCOPED_TRACE(preference);
    {
        NullAudio audio;
        MemoryPreferences preferences;
        Manager manager(audio, preferences);
        EXPECT_EQ(audio.LoopClip(bus), Manager::CLIP) << "on by default, started when made";
        manager.TurnOn();
        // The one start counted here came from the constructor.
        EXPECT_EQ(audio.LoopStarts(bus), 1) << "turning on while playing restarts nothing";
        manager.TurnOff();
        EXPECT_FALSE(audio.IsLoopPlaying(bus));
        EXPECT_EQ(audio.LoopClip(bus), "");
        manager.TurnOn();
        EXPECT_EQ(audio.LoopStarts(bus), 2);
    }
    {
        NullAudio audio;
        MemoryPreferences preferences;
        // Stored before the manager is made, because the constructor already decides whether to
        // start.
        preferences.SetInt(preference, 0);
        Manager manager(audio, preferences);
        // Asking directly does not override the switch.
        manager.TurnOn();
        EXPECT_FALSE(audio.IsLoopPlaying(bus)) << "switched off";
        preferences.SetInt(preference, 1);
        // The same manager now starts, so TurnOn reads the preference at each call instead of
        // keeping the value from construction.
        manager.TurnOn();
        EXPECT_TRUE(audio.IsLoopPlaying(bus));
    }
}

TEST(LoopingSounds, StartOnlyWhenSwitchedOnAndNeverRestartWhilePlaying) {
    ExpectSwitchRules<MusicManager>(AudioBus::Music, "Music");
    ExpectSwitchRules<AmbientSoundManager>(AudioBus::Ambient, "Ambient");
}

TEST(LoopingSounds, MusicCanGoBackToItsBeginning) {
    NullAudio audio;
    MemoryPreferences preferences;
    MusicManager music(audio, preferences);
    music.ResetToBeginning();
    // The constructor made the first start and the reset the second: going back to the beginning
    // is a new start of the loop.
    EXPECT_EQ(audio.LoopStarts(AudioBus::Music), 2);
    EXPECT_TRUE(music.IsPlaying());
}

}  // namespace
}  // namespace lexiloop
