#include <gtest/gtest.h>

#include "support/FeatureGame.h"

namespace lexiloop {
namespace {

TEST(BeforePlayerData, TimedChecksAndReportsDoNothingUntilTheDataHasLoaded) {
    // The saved game's read is still on its way: the game's own data manager is not ready.
    testing::FeatureGame world("UTC", testing::FeatureGame::SavedGame::StillLoading);
    Game& game = world.game;
    ASSERT_FALSE(game.dataManager->IsReady());

    EXPECT_NO_THROW(game.dailyPuzzleManager->CheckTime());
    EXPECT_NO_THROW(game.weeklyEventManager->CheckTime());
    EXPECT_NO_THROW(game.questManager->ReportProgress(QuestType::FindXWords, 1));
    EXPECT_NO_THROW(game.questManager->CheckNewQuests());
    EXPECT_FALSE(game.specialOfferManager->CheckOffers());
    EXPECT_NO_THROW(game.tutorialManager->CheckStartTutorial());
    EXPECT_FALSE(game.dailyGiftManager->IsDailyGiftAvailable());
    EXPECT_NO_THROW(ProgressHelpNotification::UpdateProgressHelpNotification(nullptr));
    EXPECT_TRUE(world.Pending().empty());
    EXPECT_TRUE(world.Events().empty());
}

}  // namespace
}  // namespace lexiloop
