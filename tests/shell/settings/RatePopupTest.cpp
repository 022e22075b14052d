// The rating popup at its trigger in the running game: after the reward of the set holding
// level 25 is claimed, before the next level starts.
#include <gtest/gtest.h>

#include <string>

#include "app/Game.h"
#include "platform/RecordingUrlOpener.h"
#include "shell/settings/LinkConfig.h"
#include "support/DrivenGame.h"

namespace lexiloop {
namespace {

using testing::DrivenGame;
using Json = DrivenGame::Json;

Game& TheGame(DrivenGame& g) { return g.driver->session().game(); }
const std::vector<std::string>& Opened(DrivenGame& g) {
    return dynamic_cast<const RecordingUrlOpener&>(*TheGame(g).platform().urlOpener).opened;
}

// Plays the last level of the set that holds level 25 (sets of ten: 21-30) and claims its reward.
void ClaimTheRatingSet(DrivenGame& g) {
    g.Ok({{"cmd", "start"}});
    g.SetLevel(30);
    ASSERT_TRUE(g.Tap("PlayButton")) << g.lastError;
    g.Advance(3);
    g.Ok({{"cmd", "solve"}});
    g.Advance(8);
    ASSERT_TRUE(g.Tap("rewardClaimButton")) << g.lastError;
    g.Advance(3);
    ASSERT_EQ(g.Popups(), Json::array({"RatePopup"}));
    EXPECT_EQ(g.Count("RatePopupShown"), 1);
}

TEST(RatePopup, StarsChooseBetweenTheStorePageAndTheFeedbackMailThenTheNextLevelStarts) {
    const struct {
        int stars;  // 0: closed by its button without rating, -1: by the back key
        const char* event;
        std::string opened;
    } cases[] = {
        {3, "Rate3", std::string("mailto:") + LinkConfig::SUPPORT_EMAIL + "?subject=%5BLexiLoop%5D%20Feedback&body="},
        {5, "Rate5", LinkConfig::STORE_PAGE_URL},
        {0, nullptr, {}},
        {-1, nullptr, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stars);
        DrivenGame game;
        ClaimTheRatingSet(game);
        EXPECT_FALSE(game.Tap("RatePopup.rateButton")) << "no star chosen yet";
        game.Advance(4);
        EXPECT_EQ(game.State()["level"]["number"], 30) << "the next level waits for the popup";
        if (c.stars > 0) {
            ASSERT_TRUE(game.Tap("RatePopup.star" + std::to_string(c.stars) + "Button")) << game.lastError;
            ASSERT_TRUE(game.Tap("RatePopup.rateButton")) << game.lastError;
            EXPECT_EQ(game.Count(c.event), 1);
            ASSERT_EQ(Opened(game).size(), 1u);
            EXPECT_EQ(Opened(game)[0], c.opened);
        } else if (c.stars == 0) {
            ASSERT_TRUE(game.Tap("RatePopup.closeButton")) << game.lastError;
        } else {
            game.Ok({{"cmd", "back"}});
        }
        if (c.stars <= 0) {
            EXPECT_TRUE(Opened(game).empty());
        }
        game.Advance(4);
        EXPECT_EQ(game.Popups(), Json::array());
        EXPECT_EQ(game.State()["level"]["number"], 31);
        EXPECT_EQ(game.State()["state"], "Playing");
    }
}

}  // namespace
}  // namespace lexiloop
