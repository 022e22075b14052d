/*
 * Checks that a Game puts its platform's clock and clipboard behind the static TimeUtil and Utils
 * calls, and that destroying it takes them out again. The inner block ends the game's life before
 * the last two checks run.
 */
#include "app/Game.h"

#include <gtest/gtest.h>

#include "services/utils/TimeUtil.h"
#include "services/utils/Utils.h"

namespace lexiloop {
namespace {

TEST(Game, InstallsItsServicesAndRemovesThemOnTeardown) {
    const IClock* fake = nullptr;
    {
        Game game(PlatformServices::ForTests());
        ASSERT_NE(game.platform().fakeClock, nullptr);
        fake = game.platform().fakeClock;
        game.platform().fakeClock->SetUtcNow(DateTime(2031, 5, 6, 7, 8, 9, DateTimeKind::Utc));
        EXPECT_EQ(TimeUtil::GetUtcNow(), DateTime(2031, 5, 6, 7, 8, 9));
        EXPECT_EQ(&TimeUtil::Clock(), game.platform().clock.get());
        EXPECT_TRUE(Utils::CopyToClipboard("id"));
        EXPECT_EQ(game.platform().clipboard->GetText(), "id");
        ASSERT_TRUE(game.platform().database);
        EXPECT_TRUE(game.platform().preferences->SetInt("Sound", 0));
    }
    EXPECT_NE(&TimeUtil::Clock(), fake);  // back on the system clock
    // The same call succeeded inside the block, so the false comes from the game's teardown.
    EXPECT_FALSE(Utils::CopyToClipboard("after"));
}

}  // namespace
}  // namespace lexiloop
