// The very first launch on the real game: level 1 comes in on its own picture, with no
// cross-fade from the home screen's picture (two pictures, two suns, half over each other).
#include <gtest/gtest.h>

#include "app/Game.h"
#include "platform/engine/Node.h"
#include "platform/engine/Sprite.h"
#include "shell/background/BackgroundController.h"
#include "support/DrivenGame.h"

namespace lexiloop {
namespace {

using testing::DrivenGame;

// Whether two different pictures are on screen at once, one fading over the other.
bool TwoPicturesBlend(const BackgroundController& b) {
    const Sprite& over = *b.backgroundTransitionRenderer;
    const Sprite& under = *b.backgroundRenderer;
    return over.node().activeInHierarchy() && over.enabled() && static_cast<bool>(over.texture) &&
           under.node().activeInHierarchy() && under.enabled() && static_cast<bool>(under.texture) &&
           !(over.texture == under.texture) && over.color.a > 0.02f && over.color.a < 0.98f;
}

TEST(FirstLaunchBackground, LevelOneComesInOnItsOwnPictureWithoutACrossFade) {
    DrivenGame game({{270, 480}});  // pictures are textures only with a renderer
    int blended = 0, frames = 0;
    for (; frames < 60 * 20; ++frames) {
        game.driver->session().Frame();
        if (BackgroundController::Instance && TwoPicturesBlend(*BackgroundController::Instance)) ++blended;
        if (game.driver->session().game().gameStateManager->GetState() == GameState::Playing && frames > 120) break;
    }
    ASSERT_EQ(game.Ok({{"cmd", "start"}})["state"], "Playing");
    EXPECT_EQ(blended, 0) << "frames with the home picture fading into level 1's, of " << frames;
    const BackgroundController& background = *BackgroundController::Instance;
    const auto level = background.GetLevelBackground(GameMode::Progress, 1);
    ASSERT_TRUE(level);
    EXPECT_EQ(background.backgroundRenderer->texture, level->texture);
}

}  // namespace
}  // namespace lexiloop
