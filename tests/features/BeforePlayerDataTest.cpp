#include <gtest/gtest.h>

#include "support/EconomyWorld.h"

namespace lexiloop {
namespace {

// A saved game that is still on its way: the load never completes during the test.
class PendingLoader : public IDataLoader {
public:
    void Load(LoadComplete) override {}
};

TEST(BeforePlayerData, TimedChecksAndReportsDoNothingUntilTheDataHasLoaded) {
    testing::EconomyWorld world;
    DataManager loading(std::make_unique<PendingLoader>(), std::make_unique<testing::EconomyWorld::CountingSaver>());
    loading.Init();
    ASSERT_FALSE(loading.IsReady());
    DataManager::Instance = &loading;

    EXPECT_NO_THROW(world.dailyPuzzle.CheckTime());
    EXPECT_NO_THROW(world.weekly.CheckTime());
    EXPECT_NO_THROW(world.quests->ReportProgress(QuestType::FindXWords, 1));
    EXPECT_NO_THROW(world.quests->CheckNewQuests());
    EXPECT_FALSE(world.offers.CheckOffers());
    EXPECT_NO_THROW(world.tutorials.CheckStartTutorial());
    EXPECT_FALSE(world.dailyGift.IsDailyGiftAvailable());
    EXPECT_NO_THROW(ProgressHelpNotification::UpdateProgressHelpNotification(nullptr));
    EXPECT_TRUE(world.service->Pending().empty());
    EXPECT_TRUE(world.logs.events.empty());

    DataManager::Instance = world.data.get();
}

}  // namespace
}  // namespace lexiloop
