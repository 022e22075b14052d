#include <gtest/gtest.h>

#include "play/PlayRig.h"
#include "platform/ui/Text.h"
#include "shell/popups/Popup.h"
#include "shell/popups/PopupManager.h"
#include "shop/CoinHud.h"

namespace lexiloop {
namespace {

using testing::PlayRig;

class StandInPopup : public Popup {
public:
    bool HideGameOnShow() const override { return false; }
};

TEST(CoinHud, CountsToTheNewAmountPulsingOnlyWhenCoinsArrive) {
    PlayRig rig;
    const int coins = rig.data().GetInventoryValue(InventoryType::Coin);
    CoinHud* hud = CoinHud::Create(rig.game.engine->scene().root());
    rig.game.engine->Advance(1.0 / 30);
    ASSERT_EQ(hud->coinText->text, std::to_string(coins));

    rig.data().SubmitToInventory(rig.data().CommitToInventory(InventoryData(InventoryType::Coin, 100)));
    rig.game.engine->Advance(0.1);
    EXPECT_GT(hud->node().localScale().x, 1.01f) << "pulsing";
    const int midway = std::stoi(hud->coinText->text);
    EXPECT_GT(midway, coins);
    EXPECT_LT(midway, coins + 100);
    rig.game.engine->Advance(0.45);
    EXPECT_EQ(hud->coinText->text, std::to_string(coins + 100));
    EXPECT_EQ(hud->node().localScale().x, 1.0f);
    EXPECT_EQ(hud->coinTextTween, nullptr) << "forgotten when done";

    // Spending counts down without a pulse; a new change takes over from a running count.
    rig.data().ForceAdd(InventoryData(InventoryType::Coin, -40));
    rig.game.engine->Advance(0.1);
    EXPECT_EQ(hud->node().localScale().x, 1.0f);
    EXPECT_LT(std::stoi(hud->coinText->text), coins + 100);
    rig.data().ForceAdd(InventoryData(InventoryType::Coin, -10));
    rig.game.engine->Advance(0.6);
    EXPECT_EQ(hud->coinText->text, std::to_string(coins + 50));

    // Other types leave it alone.
    rig.data().ForceAdd(InventoryData(InventoryType::Hint, 5));
    EXPECT_EQ(hud->coinTextTween, nullptr);
}

TEST(CoinHud, TapOpensTheShopOnlyWhenNothingElseHasTheScreen) {
    PlayRig rig;
    CoinHud* hud = CoinHud::Create(rig.game.engine->scene().root());
    rig.game.engine->Advance(1.0 / 30);
    int opened = 0;
    bool swiping = false;
    hud->showShop = [&] { ++opened; };
    hud->isSwipeInProgress = [&] { return swiping; };

    rig.flow().BackToIntro();
    hud->shopButton->Click();
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(rig.Logged("CoinHudButtonClicked"));

    auto& popup = *rig.game.engine->scene().root().CreateChild("Popup")->AddComponent<StandInPopup>();
    PopupManager::Instance->visiblePopups.Add(&popup);
    hud->shopButton->Click();
    PopupManager::Instance->visiblePopups.Remove(&popup);
    rig.flow().StartLevel(GameMode::Progress, 1);
    swiping = true;
    hud->shopButton->Click();
    swiping = false;
    rig.flow().CompleteLevel();
    hud->shopButton->Click();
    EXPECT_EQ(opened, 1);

    rig.flow().SetResultsState();
    hud->shopButton->Click();
    EXPECT_EQ(opened, 2);

    // Hidden, the counter drops its tap handler.
    hud->node().SetActive(false);
    hud->node().SetActive(true);
    hud->shopButton->Click();
    EXPECT_EQ(opened, 2) << "shown again, it binds once the data is ready";
    rig.game.engine->Advance(1.0 / 30);
    hud->shopButton->Click();
    EXPECT_EQ(opened, 3);
}

}  // namespace
}  // namespace lexiloop
