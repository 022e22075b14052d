/*
 * Drives a coin counter inside a running engine and checks what a player would see: the number
 * counting toward a changed balance, the scale pulse, the taps that open the shop and the width of
 * the chip. Time is stepped with Advance, so a test can stop partway through a count and inspect
 * it. Callbacks set on the counter take the place of the shop and the swipe state, which lets the
 * tap test count openings.
 */
#include <gtest/gtest.h>

#include "play/PlayRig.h"
#include <climits>

#include "platform/render/ITextMetrics.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "shell/popups/Popup.h"
#include "shell/popups/PopupManager.h"
#include "shop/CoinHud.h"

namespace lexiloop {
namespace {

using testing::PlayRig;

// Never shown through the manager: the tap test puts it on the visible list by hand, which is
// enough to block the shop.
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
    // stoi stops at the first comma, so "1,050" would parse as 1 and the bounds below would fail.
    const int midway = std::stoi(hud->coinText->text);  // under 1,000: no separator
    EXPECT_GT(midway, coins);
    EXPECT_LT(midway, coins + 100);
    // By 0.55 seconds after the change, count and pulse are both over, so the text and the scale
    // can be compared exactly.
    rig.game.engine->Advance(0.45);
    EXPECT_EQ(hud->coinText->text, std::to_string(coins + 100));
    EXPECT_EQ(hud->node().localScale().x, 1.0f);
    EXPECT_EQ(hud->coinTextTween, nullptr) << "forgotten when done";

    // Spending counts down without a pulse; a new change takes over from a running count.
    rig.data().ForceAdd(InventoryData(InventoryType::Coin, -40));
    rig.game.engine->Advance(0.1);
    EXPECT_EQ(hud->node().localScale().x, 1.0f);
    EXPECT_LT(std::stoi(hud->coinText->text), coins + 100);
    // Arrives while the count for the 40 is still running. The final text must include both: 100 -
    // 40 - 10 = 50 above the start.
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
    // Taken off again after one tap, so the blocked taps that follow are down to the swipe and the
    // finished level, not this popup.
    PopupManager::Instance->visiblePopups.Remove(&popup);
    rig.flow().StartLevel(GameMode::Progress, 1);
    swiping = true;
    hud->shopButton->Click();
    swiping = false;
    // Completed but not yet at the results, the level still keeps the shop closed. The check below
    // covers all three blocked taps.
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

// Up to the most coins an inventory can hold: separated by commas, inside the chip (which widens
// but never reaches the play screen's title), and exact at the end of a count even past the
// whole numbers a float can hold.
TEST(CoinHud, EveryAmountReadsWithSeparatorsInsideItsChip) {
    struct Case {
        int coins;
        const char* text;
    };
    // A float holds 24 significant bits: 123,456,789 would turn into 123,456,792 and INT_MAX into
    // 2,147,483,648, so the last two rows catch a count that ends on a float.
    const Case cases[] = {{0, "0"},           {740, "740"},                 {98765, "98,765"},
                          {123456, "123,456"}, {123456789, "123,456,789"}, {INT_MAX, "2,147,483,647"}};
    PlayRig rig;
    Node* bar = rig.game.engine->scene().root().CreateChild("Bar");
    bar->AddComponent<RectTransform>()->sizeDelta = {1080, 240};
    CoinHud* hud = CoinHud::Create(*bar);
    rig.game.engine->Advance(1.0 / 30);
    ITextMetrics& metrics = rig.game.engine->textMetrics();
    // Where the next count starts: after the first row, that is the amount the previous row ended
    // on.
    int shown = rig.data().GetInventoryValue(InventoryType::Coin);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        rig.SetInventory(InventoryType::Coin, c.coins);
        hud->InventoryChanged(InventoryType::Coin, shown, c.coins);
        shown = c.coins;
        rig.game.engine->Advance(CoinHud::COUNT_SECONDS + 0.1);
        EXPECT_EQ(hud->coinText->text, c.text);
        EXPECT_LE(hud->coinText->PreferredWidth(metrics), hud->coinText->rect().rect().width + 0.5f);
        EXPECT_LE(hud->node().rectTransform()->size().x, 400.0f);
    }
}

}  // namespace
}  // namespace lexiloop
