/*
 * Starts a stored daily puzzle through the manager and checks that the play flow, the saved game
 * and the event log agree about it.
 */
#include <gtest/gtest.h>

#include "features/dailypuzzle/DailyPuzzleManager.h"
#include "play/PlayRig.h"

namespace lexiloop {
namespace {

TEST(DailyPuzzleStart, StartingMarksThePuzzleStartedAndPlaysItInTheDailyMode) {
    testing::PlayRig rig;
    rig.SetInventory(InventoryType::Level, 13);
    rig.data().SetDailyPuzzleLevel(3);  // the fixtures hold daily puzzle 3
    ASSERT_FALSE(rig.data().IsDailyPuzzleStarted());
    DailyPuzzleManager::Instance->StartLevel();
    EXPECT_TRUE(rig.data().IsDailyPuzzleStarted());
    // The flag is read back from the stored document too, so it must have been saved and not only
    // set in memory.
    EXPECT_TRUE(rig.StoredDocument()["dailyPuzzleData"]["isStarted"].get<bool>());
    ASSERT_NE(rig.flow().GetLevelModel(), nullptr);
    EXPECT_EQ(rig.model().gameMode, GameMode::Daily);
    EXPECT_EQ(rig.model().levelNo, 3);
    EXPECT_TRUE(rig.Logged("DailyLevelStart"));
}

}  // namespace
}  // namespace lexiloop
