/*
 * Compares the wisdom counter's text and its amountSet with the inventory while the engine clock
 * is stepped. The figure moves in two ways: Refresh shows the stored value at once, and a count-up
 * runs over time, started by an inventory change or by AnimateIncrease. The tests also hold or
 * hide the view to see which changes it leaves out, and place it in a chip to see that large
 * figures fit.
 */
#include <gtest/gtest.h>

#include "play/PlayRig.h"
#include <climits>

#include "platform/render/ITextMetrics.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "services/utils/IntExtensionMethod.h"
#include "shell/rewards/WisdomView.h"

namespace lexiloop {
namespace {

using testing::PlayRig;

TEST(WisdomView, ShowsTheDisplayedWisdomWithThousandsSeparators) {
    struct Case {
        int wisdom;
        const char* text;
    };
    // 999 and 1000 lie on either side of the first separator, and the last value needs two.
    const Case cases[] = {{0, "0"}, {999, "999"}, {1000, "1,000"}, {12345, "12,345"}, {1234567, "1,234,567"}};
    PlayRig rig;
    WisdomView* view = WisdomView::Create(rig.game.engine->scene().root());
    for (const auto& c : cases) {
        rig.SetInventory(InventoryType::Wisdom, c.wisdom);
        view->Refresh();
        EXPECT_EQ(view->amountText->text, c.text);
        EXPECT_EQ(view->amountSet, c.wisdom);
    }
}

TEST(WisdomView, CountsUpWhenWisdomArrivesUnlessHeld) {
    PlayRig rig;
    rig.SetInventory(InventoryType::Wisdom, 1000);
    WisdomView* view = WisdomView::Create(rig.game.engine->scene().root());
    view->Refresh();
    rig.data().SubmitToInventory(rig.data().CommitToInventory(InventoryData(InventoryType::Wisdom, 200)));
    // Halfway through the count-up, so the figure must lie strictly between 1000 and 1200; the
    // next 0.2 s bring the total to 0.35 s, by which time it has ended.
    rig.game.engine->Advance(0.15);
    EXPECT_GT(view->amountSet, 1000);
    EXPECT_LT(view->amountSet, 1200);
    rig.game.engine->Advance(0.2);
    EXPECT_EQ(view->amountText->text, "1,200");

    // The results screen holds the view while it runs its own count-up.
    view->HoldInventoryListener();
    rig.data().SubmitToInventory(rig.data().CommitToInventory(InventoryData(InventoryType::Wisdom, 5)));
    rig.game.engine->Advance(0.5);
    // The inventory already holds 1205 here. The view catches up only through the explicit
    // count-up below.
    EXPECT_EQ(view->amountSet, 1200);
    view->ResumeInventoryListener();
    bool ended = false;
    view->AnimateIncrease(1.0f)->OnComplete([&] { ended = true; });
    rig.game.engine->Advance(1.1);
    EXPECT_TRUE(ended);
    EXPECT_EQ(view->amountText->text, "1,205");

    // Hidden, it no longer hears the inventory.
    view->node().SetActive(false);
    rig.data().SubmitToInventory(rig.data().CommitToInventory(InventoryData(InventoryType::Wisdom, 5)));
    view->node().SetActive(true);
    rig.game.engine->Advance(0.5);
    // The inventory stands at 1210 by now: showing the view again does not replay the change it
    // missed while hidden.
    EXPECT_EQ(view->amountSet, 1205);
}

// In the chip it fills, seven digits and more stay inside the chip, and a count-up ends on the
// exact figure even past the whole numbers a float can hold.
TEST(WisdomView, ItsChipWidensToHoldTheFigure) {
    PlayRig rig;
    Node* chip = rig.game.engine->scene().root().CreateChild("Chip");
    chip->AddComponent<RectTransform>()->sizeDelta = {340, 120};
    WisdomView* view = WisdomView::Create(*chip);
    ITextMetrics& metrics = rig.game.engine->textMetrics();
    // A float holds every whole number only up to 16,777,216. The last two values lie beyond that,
    // and INT_MAX would round up to 2147483648, which no longer fits an int, so the end of a
    // count-up must come from the integer itself.
    for (int wisdom : {0, 999, 123456, 1234567, 98765432, INT_MAX}) {
        SCOPED_TRACE(wisdom);
        rig.SetInventory(InventoryType::Wisdom, wisdom);
        view->AnimateIncrease(0.3f);
        rig.game.engine->Advance(0.4);
        EXPECT_EQ(view->amountSet, wisdom);
        EXPECT_EQ(view->amountText->text, IntExtensionMethod::FormatWithComma(wisdom));
        EXPECT_LE(view->amountText->PreferredWidth(metrics), view->amountText->rect().rect().width + 0.5f);
        // 340 is the width the chip was given above; short figures must not shrink it below that.
        EXPECT_GE(chip->rectTransform()->size().x, 340.0f);
    }
}

}  // namespace
}  // namespace lexiloop
