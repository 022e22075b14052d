/*
 * Checks the state a level is in as soon as it has started: which cells are shown, which booster
 * buttons and event counters are on, and whether a popup is left over it. Three of the tests run
 * tables of cases, and PlayRig brings up the services they rely on. The first test hands a level
 * straight to the scene's Init, while the others go through StartLevel on the game flow. Where
 * buttons or counters are checked, bare nodes are hung on the scene controller before the level
 * starts, because set-up switches them on or off and the test reads the result from activeSelf.
 */
#include <gtest/gtest.h>

#include "features/weeklyevents/WeeklyEventManager.h"
#include "play/PlayRig.h"
#include "play/board/BoardRig.h"
#include "shell/popups/PopupManager.h"
#include "shell/popups/WelcomeGiftPopup.h"

namespace lexiloop {
namespace {

using testing::PlayRig;

TEST(LevelSetUp, OnlyAFreshDailyPuzzleOpensWithItsFirstCellShown) {
    struct Case {
        GameMode mode;
        int shownCell;  // a cell other than the first already shown, or -1
        LetterState shownAs;
        LetterState first;
    };
    // In a daily puzzle, one cell already shown, revealed or hinted, means play has begun, so the
    // first cell stays hidden. The rows for the other modes have nothing shown either, so there
    // the mode alone withholds the hint.
    const Case cases[] = {
        {GameMode::Daily, -1, LetterState::Hidden, LetterState::Hint},
        {GameMode::Daily, 3, LetterState::Revealed, LetterState::Hidden},
        {GameMode::Daily, 4, LetterState::Hint, LetterState::Hidden},
        {GameMode::Progress, -1, LetterState::Hidden, LetterState::Hidden},
        {GameMode::Repeat, -1, LetterState::Hidden, LetterState::Hidden},
    };
    PlayRig rig;
    for (const Case& c : cases) {
        auto level = testing::SixByFive(c.mode);
        // The guard keeps -1 from becoming a huge index when cast to size_t. The cell must be set
        // before Init, which decides on the opening hint from the cells as it finds them.
        if (c.shownCell >= 0) level->letters[static_cast<size_t>(c.shownCell)]->SetState(c.shownAs);
        rig.scene().Init(level);
        EXPECT_EQ(level->letters.front()->GetState(), c.first) << static_cast<int>(c.mode) << " " << c.shownCell;
        int hints = 0;
        for (const auto& cell : level->letters) hints += cell->GetState() == LetterState::Hint;
        // The || binds tighter than ?:, so one hint is expected if either the first cell or the
        // preset cell is a hint. With cell 4 hinted the count is 1 though the first cell stays
        // Hidden; with cell 3 revealed it is 0.
        EXPECT_EQ(hints, c.first == LetterState::Hint || c.shownAs == LetterState::Hint ? 1 : 0);
    }
}

TEST(LevelSetUp, BoosterButtonsFollowThePlayersLevelInEveryMode) {
    struct Case {
        int level;
        GameMode mode;
        bool hint, dart, multipleHint, shareHelp;
    };
    // Neighbouring levels bracket the thresholds: 1 and 2 for the hint, 19 and 20 for the dart, 21
    // and 22 for share help, 47 and 48 for the multiple hint.
    const Case cases[] = {
        {1, GameMode::Progress, false, false, false, false}, {2, GameMode::Progress, true, false, false, false},
        {19, GameMode::Repeat, true, false, false, false},   {20, GameMode::Repeat, true, true, false, false},
        {20, GameMode::Daily, true, true, false, false},     {21, GameMode::Progress, true, true, false, false},
        {22, GameMode::Daily, true, true, false, true},      {47, GameMode::Progress, true, true, false, true},
        {48, GameMode::Repeat, true, true, true, true},
    };
    PlayRig rig;
    GameSceneController& scene = rig.scene();
    Node& root = rig.game.engine->scene().root();
    scene.HintButton = root.CreateChild("HintButton");
    scene.DartButton = root.CreateChild("DartButton");
    scene.MultipleHintButton = root.CreateChild("MultipleHintButton");
    scene.ShareHelpButton = root.CreateChild("ShareHelpButton");
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + " mode " + std::to_string(static_cast<int>(c.mode)));
        // The buttons depend on the player's level in the inventory, not on the level number
        // passed to StartLevel. The last row replays level 1 with the player at 48 and expects all
        // four buttons.
        rig.SetInventory(InventoryType::Level, c.level);
        rig.flow().StartLevel(c.mode, c.mode == GameMode::Daily ? 3 : 1);
        ASSERT_EQ(rig.model().gameMode, c.mode);
        EXPECT_EQ(scene.HintButton->activeSelf(), c.hint);
        EXPECT_EQ(scene.DartButton->activeSelf(), c.dart);
        EXPECT_EQ(scene.MultipleHintButton->activeSelf(), c.multipleHint);
        EXPECT_EQ(scene.ShareHelpButton->activeSelf(), c.shareHelp);
    }
}

TEST(LevelSetUp, EventCountersShowForTheRunningEventAndItsModes) {
    struct Case {
        WeeklyEventType event;
        GameMode mode;
        bool candy, flower, gem;
    };
    const Case cases[] = {
        {WeeklyEventType::WordFind, GameMode::Progress, true, false, false},
        {WeeklyEventType::WordFind, GameMode::Daily, false, false, false},
        {WeeklyEventType::WordFind, GameMode::Repeat, false, false, false},
        {WeeklyEventType::LevelFinish, GameMode::Progress, false, true, false},
        {WeeklyEventType::LevelFinish, GameMode::Repeat, false, false, false},
        {WeeklyEventType::HintUse, GameMode::Progress, false, false, true},
        {WeeklyEventType::HintUse, GameMode::Daily, false, false, true},
        {WeeklyEventType::HintUse, GameMode::Repeat, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.event)) + " mode " + std::to_string(static_cast<int>(c.mode)));
        // Each row builds its own rig, so that no event is running yet when the first check is
        // made.
        PlayRig rig;
        GameSceneController& scene = rig.scene();
        Node& root = rig.game.engine->scene().root();
        scene.CandyHud = root.CreateChild("CandyHud");
        scene.FlowerHud = root.CreateChild("FlowerHud");
        scene.gemHud = root.CreateChild("GemHud");
        rig.flow().StartLevel(c.mode, c.mode == GameMode::Daily ? 3 : 1);
        EXPECT_FALSE(scene.CandyHud->activeSelf() || scene.FlowerHud->activeSelf() || scene.gemHud->activeSelf())
            << "no event runs yet";

        // An event starting or completing during the level is shown at once.
        WeeklyEventManager::Instance->StartEvent(c.event);
        EXPECT_EQ(scene.CandyHud->activeSelf(), c.candy);
        EXPECT_EQ(scene.FlowerHud->activeSelf(), c.flower);
        EXPECT_EQ(scene.gemHud->activeSelf(), c.gem);
        // Starting again while the event runs covers level set-up; the checks above covered an
        // event that begins inside an open level.
        rig.flow().StartLevel(c.mode, c.mode == GameMode::Daily ? 3 : 1);
        EXPECT_EQ(scene.CandyHud->activeSelf(), c.candy) << "at the next level start";
        EXPECT_EQ(scene.gemHud->activeSelf(), c.gem) << "at the next level start";
        // No level is started after this, so the counters have to go out in the one being played.
        WeeklyEventManager::Instance->CompleteActiveEvent();
        EXPECT_FALSE(scene.CandyHud->activeSelf() || scene.FlowerHud->activeSelf() || scene.gemHud->activeSelf());
    }
}

TEST(LevelSetUp, ALevelStartedFromAPopupLeavesNoPopupOverIt) {
    PlayRig rig;
    PopupManager& popups = *PopupManager::Instance;
    popups.AnimateShowPopup(*popups.welcomeGiftPopup, [] {});
    // Without a popup up at this point, the check after StartLevel would pass without proving
    // anything.
    ASSERT_TRUE(popups.IsAnyPopupVisible());
    rig.flow().StartLevel(GameMode::Progress, 1);
    EXPECT_FALSE(popups.IsAnyPopupVisible());
    // The manager must report no popup immediately, but the popup's node is only required to be
    // inactive after a second of engine time.
    rig.game.engine->Advance(1.0);
    EXPECT_FALSE(popups.welcomeGiftPopup->node().activeSelf());
}

}  // namespace
}  // namespace lexiloop
