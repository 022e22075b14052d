/*
 * Plays a level with the hint button on screen and checks what a press costs, what it earns and
 * what the button shows. The tests compare two inventories: the stored one changes as soon as
 * something is committed, while the displayed one catches up later, when a flight lands or a
 * commit is submitted. The fixture sets the inventory first, and each test then starts the level
 * itself, so it can add its own setup before that.
 */
#include <gtest/gtest.h>

#include "platform/ui/Text.h"
#include "play/ScreenRig.h"
#include "play/boosters/HintButton.h"

namespace lexiloop {
namespace {

using testing::ScreenRig;

// Level 2 of the fixtures, with the hint button shown and its tutorial done.
class BoosterButtons : public ::testing::Test {
protected:
    void SetUp() override {
        auto tutorials = s.rig.game.dataManager->GetTutorialData();
        // Both tutorials are marked as done before a level starts, so that they do not get in the
        // way of the presses.
        tutorials->swipe = tutorials->hint = true;
        s.rig.SetInventory(InventoryType::Level, 2);
        s.rig.SetInventory(InventoryType::Hint, 5);
    }
    HintButton& hint() { return *s.screen.hintButton; }
    void Press() {
        // Taps the button's real place on screen, so the press goes through the pointer handling
        // like a player's.
        const Vector2 at = s.engine.mainCamera().WorldToScreenPoint(hint().button->node().position());
        s.engine.input().PointerDown(at);
        s.engine.Step(Engine::kFixedStep);
        s.engine.input().PointerUp(at);
        s.engine.Step(Engine::kFixedStep);
    }
    int Displayed(InventoryType type) { return s.rig.data().GetInventoryValue(type); }

    ScreenRig s;
};

TEST_F(BoosterButtons, TheHintUseGemIsStoredAtOnceShownOnLandingAndStopsAtThirty) {
    // One below the cap of 30: the first press fills it, and the second still costs a hint but
    // earns no gem.
    s.rig.SetInventory(InventoryType::Gem, 29);
    auto event = s.rig.data().GetWeeklyEventData();
    event->eventType = WeeklyEventType::HintUse;
    event->isCompleted = false;
    s.StartAndShow(GameMode::Progress, 2);
    Press();
    EXPECT_EQ(s.rig.Stored(InventoryType::Hint), 4);
    EXPECT_EQ(s.rig.Stored(InventoryType::Gem), 30);
    EXPECT_EQ(Displayed(InventoryType::Gem), 29) << "until the gem lands";
    Press();
    EXPECT_EQ(s.rig.Stored(InventoryType::Hint), 3);
    EXPECT_EQ(s.rig.Stored(InventoryType::Gem), 30) << "a gem still flying counts against the cap";
    s.rig.LandFlights();
    EXPECT_EQ(Displayed(InventoryType::Gem), 30);
}

TEST_F(BoosterButtons, AGainCountsUpForAsLongAsItIsLargeAndALossShowsAtOnce) {
    s.StartAndShow(GameMode::Progress, 2);
    ASSERT_EQ(hint().inventoryAmountText->text, "5");
    struct Case {
        int gain;
        double seconds;  // the count-up's length
    };
    // The hint count goes from 5 to 17 and then to 21, as each pass starts from the amount the
    // last one left.
    for (const Case c : {Case{12, 0.5}, Case{4, 0.2}}) {
        const int before = Displayed(InventoryType::Hint);
        // The commit changes the stored amount; the submit after it starts the count-up on the
        // button.
        auto commit = s.rig.data().CommitToInventory(InventoryData(InventoryType::Hint, c.gain));
        s.rig.data().SubmitToInventory(commit);
        s.Advance(c.seconds / 2);
        // Halfway through, the text has to be strictly between the old and new amounts, which
        // rules out both a jump and a late start.
        const int shown = std::stoi(hint().inventoryAmountText->text);
        EXPECT_GT(shown, before) << c.gain;
        EXPECT_LT(shown, before + c.gain) << c.gain;
        EXPECT_FALSE(hint().button->interactable) << "not pressable while counting";
        // The extra 0.05 seconds carries the clock past the end of the count-up.
        s.Advance(c.seconds / 2 + 0.05);
        EXPECT_EQ(hint().inventoryAmountText->text, std::to_string(before + c.gain));
        EXPECT_TRUE(hint().button->interactable);
    }
    // Takes away all 21 hints (5 + 12 + 4), so this number has to follow the gains above. Time is
    // not advanced before the checks, since a loss is shown without counting.
    s.rig.data().ForceAdd(InventoryData(InventoryType::Hint, -21));
    EXPECT_EQ(hint().inventoryAmountText->text, "0");
    EXPECT_TRUE(hint().empty->activeSelf());
    EXPECT_FALSE(hint().full->activeSelf());
}

TEST_F(BoosterButtons, APressWhileTheFingerIsOnTheWheelDoesNothing) {
    s.StartAndShow(GameMode::Progress, 2);
    const auto generation = HintManager::Instance->GetReminderGeneration();
    s.screen.wheel->isSelectionActive = true;
    // Called directly, so the wheel check inside the handler is what gets tested and not the
    // pointer path.
    hint().OnHintButtonClick();
    EXPECT_EQ(s.rig.Stored(InventoryType::Hint), 5);
    EXPECT_EQ(HintManager::Instance->GetReminderGeneration(), generation) << "not even the reminder restarts";
}

}  // namespace
}  // namespace lexiloop
