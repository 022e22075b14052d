/*
 * Checks how sound effects borrow players from the engine's pool and which clips they play.
 * NullAudio records the names of the effects, while the pool's free count shows whether players
 * were made, returned or used again. The sound switch comes from the preferences.
 */
#include <gtest/gtest.h>

#include "platform/audio/NullAudio.h"
#include "platform/engine/Engine.h"
#include "platform/storage/MemoryPreferences.h"
#include "shell/audio/AudioManager.h"

namespace lexiloop {
namespace {

TEST(AudioManager, EachSoundTakesAPooledPlayerUntilItHasPlayed) {
    Engine engine;
    NullAudio audio;
    MemoryPreferences preferences;
    AudioManager sounds(engine, audio, preferences);
    sounds.PlaySound(AudioManager::wordFound);
    sounds.PlaySound(AudioManager::reward);
    EXPECT_EQ(sounds.ActivePlayerCount(), 2u);
    // One frame is enough here for both effects to end and their players to go back to the pool.
    engine.Advance(1.0 / 30);
    EXPECT_EQ(sounds.ActivePlayerCount(), 0u);
    EXPECT_EQ(engine.pool().freeCount(sounds.audioPlayerTemplate()), 2u);
    sounds.PlaySound(AudioManager::hint);
    // Two were free and one is left, so the sound took an existing player; a newly made one would
    // have left two.
    EXPECT_EQ(engine.pool().freeCount(sounds.audioPlayerTemplate()), 1u) << "a free player is used again";
    EXPECT_EQ(audio.PlayedEffects(), (std::vector<std::string>{"wordFound", "reward", "hint"}));
}

TEST(AudioManager, SoundSwitchedOffPlaysNothingAndTakesNoPlayer) {
    Engine engine;
    NullAudio audio;
    MemoryPreferences preferences;
    preferences.SetInt("Sound", 0);
    AudioManager sounds(engine, audio, preferences);
    sounds.PlaySound(AudioManager::wordFound);
    sounds.PlaySelectionSound(3);
    EXPECT_EQ(sounds.ActivePlayerCount(), 0u);
    // Nothing in use and nothing free together mean that no player was even created.
    EXPECT_EQ(engine.pool().freeCount(sounds.audioPlayerTemplate()), 0u);
    EXPECT_TRUE(audio.PlayedEffects().empty());
}

TEST(AudioManager, SelectionStagesAboveNineOrBelowOnePlayTheLastClip) {
    Engine engine;
    NullAudio audio;
    MemoryPreferences preferences;
    AudioManager sounds(engine, audio, preferences);
    // Stages 1 to 10 have a clip of their own name; 0, -1 and 15 fall outside and get selection10.
    for (int stage : {1, 2, 9, 10, 0, 15, -1}) sounds.PlaySelectionSound(stage);
    EXPECT_EQ(audio.PlayedEffects(), (std::vector<std::string>{"selection1", "selection2", "selection9", "selection10",
                                                               "selection10", "selection10", "selection10"}));
}

}  // namespace
}  // namespace lexiloop
