/*
 * Builds a Game on the test platform and checks that the managers' static Instance pointers are
 * set while it lives, several of them to the very objects it owns, and that the ones looked at
 * afterwards are null again. The inner block sets the lifetime: the game is destroyed at its
 * closing brace.
 */
#include <gtest/gtest.h>

#include "app/Game.h"

namespace lexiloop {
namespace {

TEST(GameFeatures, TimedFeatureManagersExistOnlyWhileTheGameDoes) {
    {
        Game game(PlatformServices::ForTests());
        EXPECT_EQ(QuestManager::Instance, game.questManager.get());
        EXPECT_EQ(WeeklyEventManager::Instance, game.weeklyEventManager.get());
        EXPECT_EQ(NotificationManager::Instance, game.notificationManager.get());
        EXPECT_EQ(DailyPuzzleManager::Instance, game.dailyPuzzleManager.get());
        EXPECT_NE(SpecialOfferManager::Instance, nullptr);
        EXPECT_NE(TutorialManager::Instance, nullptr);
        EXPECT_NE(DailyGiftManager::Instance, nullptr);
        EXPECT_NE(ProgressHelpNotification::Instance, nullptr);
        // Reminders land in the profile's schedule.
        game.notificationManager->Init();
        game.notificationManager->SendNotification(2, "t", "b", DateTime(2030, 1, 1, 0, 0, 0, DateTimeKind::Utc),
                                                   std::nullopt, false);
        // Read from the service, not the manager, so the count shows the reminder was passed on.
        EXPECT_EQ(game.notificationService->Pending().size(), 1u);
    }
    EXPECT_EQ(QuestManager::Instance, nullptr);
    EXPECT_EQ(NotificationManager::Instance, nullptr);
    EXPECT_EQ(DailyGiftManager::Instance, nullptr);
}

}  // namespace
}  // namespace lexiloop
