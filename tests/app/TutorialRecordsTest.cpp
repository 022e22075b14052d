// What the tutorials record as a new player plays the first levels through the game's input.
#include <gtest/gtest.h>

#include "support/DrivenGame.h"

namespace lexiloop {
namespace {

using testing::DrivenGame;

TEST(TutorialRecords, OnlyTheShownTutorialCompletesAndOnlyByItsOwnAction) {
    DrivenGame game;
    ASSERT_EQ(game.Ok({{"cmd", "start"}})["state"], "Playing");
    game.Advance(2);
    EXPECT_EQ(game.Count("TutorialStartSwipe"), 1);
    EXPECT_EQ(game.Count("TutorialCompleteSwipe"), 0);
    game.Ok({{"cmd", "solve"}});
    EXPECT_EQ(game.Count("TutorialCompleteSwipe"), 1);
    EXPECT_EQ(game.Count("Funnel_TutorialCompleteSwipe"), 1);

    game.Advance(8);
    ASSERT_TRUE(game.Tap("playButton")) << game.lastError;
    game.Advance(3);
    ASSERT_EQ(game.State()["level"]["number"], 2);
    // The hint button shows from level 2, and its tutorial with it: the wheel waits for the press.
    EXPECT_EQ(game.Count("TutorialStartHint"), 1);
    const auto board = game.Ok({{"cmd", "board"}});
    EXPECT_EQ(game.Send({{"cmd", "swipe"}, {"letters", board["words"][0]["word"]}})["ok"], false);
    EXPECT_FALSE(game.Tap("ShuffleButton")) << "under the overlay";
    ASSERT_TRUE(game.Tap("HintButton")) << game.lastError;
    EXPECT_EQ(game.Count("TutorialCompleteHint"), 1);
    EXPECT_EQ(game.Count("Funnel_TutorialCompleteHint"), 1);
    EXPECT_EQ(game.Send({{"cmd", "swipe"}, {"letters", board["words"][0]["word"]}})["ok"], true);
    game.Ok({{"cmd", "solve"}});
    EXPECT_EQ(game.Count("TutorialCompleteSwipe"), 1) << "a word found later completes nothing again";

    const auto flags = game.Ok({{"cmd", "document"}})["document"]["tutorialData"];
    EXPECT_EQ(flags["swipe"], true);
    EXPECT_EQ(flags["hint"], true);
    EXPECT_EQ(flags["dart"], false);
    EXPECT_EQ(flags["multipleHint"], false);
}

}  // namespace
}  // namespace lexiloop
