// The window going to the background and coming back, as the desktop reports focus and
// minimising: the music holds while away, and the calendar has moved on when the player is back.
#include <gtest/gtest.h>

#include <string>

#include "app/Game.h"
#include "platform/audio/NullAudio.h"
#include "support/DrivenGame.h"

namespace lexiloop {
namespace {

using testing::DrivenGame;
using Json = DrivenGame::Json;

TEST(ApplicationPauseScenario, AwayTheMusicHoldsAndBackTheNextDailyPuzzleAndEventAreThere) {
    DrivenGame game;
    game.Ok({{"cmd", "clock"}, {"local", "2026-12-22T13:00:00"}});
    game.Ok({{"cmd", "start"}});
    game.SetLevel(85);
    ASSERT_TRUE(game.Tap("WordFindEventPopup.backButton")) << game.lastError;
    game.Advance(1);
    // Tuesday's puzzle, played before its 14:00 change-over.
    ASSERT_TRUE(game.Tap("DailyPuzzleButton")) << game.lastError;
    game.Advance(3);
    const int today = game.State()["level"]["number"];
    game.Ok({{"cmd", "solve"}});
    game.Advance(12);
    ASSERT_TRUE(game.Tap("returnButton")) << game.lastError;
    game.Advance(2);
    ASSERT_TRUE(game.Tap("DailyPuzzleButton")) << game.lastError;
    game.Advance(1);
    ASSERT_EQ(game.Popups(), Json::array({"DailyPuzzleCompletePopup"}));
    ASSERT_TRUE(game.Tap("DailyPuzzleCompletePopup.backButton")) << game.lastError;
    game.Advance(1);

    auto& audio = dynamic_cast<NullAudio&>(*game.driver->session().game().platform().audio);
    ASSERT_EQ(audio.LoopClip(AudioBus::Music), "Music/Music");
    const int starts = audio.LoopStarts(AudioBus::Music);
    game.Ok({{"cmd", "pause"}});
    EXPECT_TRUE(audio.AreLoopsPaused());
    EXPECT_EQ(audio.LoopClip(AudioBus::Music), "Music/Music") << "held, not stopped";

    // Wednesday morning: past Tuesday's 14:00 and into the flower event's window.
    game.Ok({{"cmd", "clock"}, {"local", "2026-12-23T09:00:00"}});
    game.Ok({{"cmd", "resume"}});
    game.Advance(1);
    EXPECT_FALSE(audio.AreLoopsPaused());
    EXPECT_EQ(audio.LoopStarts(AudioBus::Music), starts) << "it goes on from where it was";
    const Json daily = game.Ok({{"cmd", "document"}})["document"]["dailyPuzzleData"];
    EXPECT_EQ(daily["puzzleLevel"], today + 1);
    EXPECT_EQ(daily["isFinished"], false);
    ASSERT_EQ(game.Popups(), Json::array({"LevelFinishEventPopup"}));
    ASSERT_TRUE(game.Tap("LevelFinishEventPopup.backButton")) << game.lastError;
    game.Advance(1);

    // No restart needed: the home screen's button starts the new puzzle.
    ASSERT_TRUE(game.Tap("DailyPuzzleButton")) << game.lastError;
    game.Advance(3);
    const Json level = game.State()["level"];
    EXPECT_EQ(level["mode"], "Daily");
    EXPECT_EQ(level["number"], today + 1);
}

}  // namespace
}  // namespace lexiloop
