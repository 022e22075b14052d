// Between level sets on the real game: after a set's claim the new set's name and levels are
// shown as its picture slides in, and the game's last level ends with a moment of its own before
// the finished home screen.
#include <gtest/gtest.h>

#include <string>

#include "app/Game.h"
#include "platform/ui/Text.h"
#include "play/PlayScreen.h"
#include "play/results/LevelSetCaption.h"
#include "play/results/ResultsUI.h"
#include "support/DrivenGame.h"

namespace lexiloop {
namespace {

using testing::DrivenGame;
using Json = DrivenGame::Json;

LevelSetCaption& Caption(DrivenGame& game) {
    return *game.driver->session().game().playScreen->resultsUI->levelSetCaption;
}

// Plays level `level` to its results and takes the set's reward with `button`.
void FinishAndClaim(DrivenGame& game, int level, const char* button = "rewardClaimButton") {
    game.SetLevel(level);
    for (int i = 0; i < 3 && !game.Popups().empty(); ++i) {
        game.Ok({{"cmd", "back"}});
        game.Advance(1);
    }
    ASSERT_TRUE(game.Tap("PlayButton")) << game.lastError;
    game.Advance(3);
    game.Ok({{"cmd", "solve"}});
    game.Advance(8);
    ASSERT_TRUE(game.Tap(button)) << game.lastError;
}

TEST(LevelSetCaptionScenario, TheNewSetIsNamedAsItsPictureArrivesAndGoesBeforePlay) {
    DrivenGame game;
    game.Ok({{"cmd", "start"}});
    // Level 10 ends "Dawn"; "Sunrise" holds levels 11 to 20.
    FinishAndClaim(game, 10);
    game.Advance(ResultsUI::CLAIM_HIDE_SECONDS);
    EXPECT_FALSE(Caption(game).IsShown()) << "not while the results are still up";
    game.Advance(LevelSetCaption::SET_FADE_IN_AT + LevelSetCaption::FADE_SECONDS);  // the pictures slide
    ASSERT_TRUE(Caption(game).IsShown());
    EXPECT_EQ(Caption(game).titleText->text, "Sunrise");
    EXPECT_EQ(Caption(game).subtitleText->text, "LEVELS 11\u201320");
    game.Advance(4);
    EXPECT_FALSE(Caption(game).IsShown()) << "gone once the level is up";
    const Json state = game.State();
    EXPECT_EQ(state["state"], "Playing");
    EXPECT_EQ(state["level"]["number"], 11);
}

TEST(LevelSetCaptionScenario, TheLastLevelOfTheGameHasItsMomentBeforeTheFinishedHome) {
    // Claimed, or taken home with the results' home button (which pays the same reward).
    for (const char* button : {"rewardClaimButton", "homeButton"}) {
        SCOPED_TRACE(button);
        DrivenGame game;
        game.Ok({{"cmd", "start"}});
        FinishAndClaim(game, 6400, button);
        game.Advance(ResultsUI::CLAIM_HIDE_SECONDS + 1);
        ASSERT_TRUE(Caption(game).IsShown());
        EXPECT_EQ(Caption(game).titleText->text, "ALL LEVELS DONE!");
        EXPECT_EQ(Caption(game).subtitleText->text, "You finished all 6,400 levels");
        EXPECT_NE(game.State()["state"], "Intro") << "the moment comes before the home screen";
        game.Advance(LevelSetCaption::FINALE_SECONDS + 1);
        EXPECT_FALSE(Caption(game).IsShown());
        EXPECT_EQ(game.State()["state"], "Intro");
        EXPECT_EQ(game.Stored("Level"), 6401);
    }
}

}  // namespace
}  // namespace lexiloop
