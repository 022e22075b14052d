/*
 * Checks single board tiles and the whole board's show and hide on a headless board. A tile's
 * state lives in its level cell, while its look is one of three node groups, and the tests compare
 * the two after setters, animations and taps. Game time moves only when a test advances it, so
 * clip names can be read right after a call and the final look once the clip has run.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/data/DataManager.h"
#include "play/board/BoardRig.h"
#include "play/boosters/DartManager.h"

namespace lexiloop {
namespace {

using testing::BoardRig;
using testing::SixByFive;

enum class Look { Hidden, Hint, Revealed };

// Exactly one group may be active at a time. The check sits here so that every test reading a look
// also verifies that rule.
Look Shown(const BoardItem* item) {
    const bool hidden = item->hiddenGroup->activeSelf();
    const bool hint = item->hintGroup->activeSelf();
    const bool revealed = item->revealedGroup->activeSelf();
    EXPECT_EQ(int(hidden) + int(hint) + int(revealed), 1);
    return revealed ? Look::Revealed : hint ? Look::Hint : Look::Hidden;
}

// Walks the tile's nodes the same way on each call, so two results can be compared index by index.
std::vector<int> Orders(const BoardItem* item) {
    std::vector<Renderable*> parts;
    item->node().CollectKind(kKindRenderable, parts, true);
    std::vector<int> orders;
    for (auto* part : parts) orders.push_back(part->sortingOrder);
    return orders;
}

TEST(BoardItemStates, ARestoredLevelShowsItsHintsAndRevealedLettersAtOnce) {
    BoardRig rig;
    auto level = SixByFive();
    // States are set before Init, as for a level loaded from a save. Cells 1 and 2 are the L and
    // the A of PLANET, at x 1 and 2 in the row y 4.
    level->letters[1]->SetState(LetterState::Hint);
    level->letters[2]->SetState(LetterState::Revealed);
    rig.Init(level);
    EXPECT_EQ(Shown(rig.At(0, 4)), Look::Hidden);
    EXPECT_EQ(Shown(rig.At(1, 4)), Look::Hint);
    EXPECT_EQ(Shown(rig.At(2, 4)), Look::Revealed);
}

TEST(BoardItemStates, SettersShowTheLookAndWriteTheCell) {
    BoardRig rig;
    rig.Init(SixByFive());
    BoardItem* item = rig.At(2, 4);
    item->SetReveal();
    EXPECT_EQ(Shown(item), Look::Revealed);
    // The tile and the model share the cell, so a change made through the tile is visible in the
    // level.
    EXPECT_EQ(rig.model->letters[2]->GetState(), LetterState::Revealed);
    item->SetState(LetterState::Hint);
    EXPECT_EQ(Shown(item), Look::Hint);
    EXPECT_EQ(item->GetState(), LetterState::Hint);
}

TEST(BoardItemStates, HintAnimatesOnlyAHiddenTileAndNeverTakesARevealedOneBack) {
    BoardRig rig;
    rig.Init(SixByFive());
    BoardItem* hidden = rig.At(1, 4);
    hidden->AnimateHint();
    EXPECT_EQ(hidden->animator->currentState(), "HiddenToHint");
    // The state changes as soon as the animation starts. Only the look takes until the end of the
    // clip.
    EXPECT_EQ(hidden->GetState(), LetterState::Hint);
    rig.engine.Advance(0.5);
    EXPECT_EQ(Shown(hidden), Look::Hint);
    EXPECT_FLOAT_EQ(hidden->hintGroup->localScale().x, 1.0f);

    BoardItem* revealed = rig.At(2, 4);
    revealed->SetReveal();
    revealed->AnimateHint();
    // Still idle, so the call neither starts a clip nor lowers the state from revealed to hint.
    EXPECT_EQ(revealed->animator->currentState(), "RevealedIdle");
    EXPECT_EQ(revealed->GetState(), LetterState::Revealed);
}

TEST(BoardItemStates, AlreadyFoundBouncesOnlyRevealedTiles) {
    BoardRig rig;
    rig.Init(SixByFive());
    BoardItem* item = rig.At(3, 4);
    item->AnimateAlreadyFound();
    // A tile that is still hidden ignores the bounce, which would otherwise draw attention to a
    // letter not yet found.
    EXPECT_EQ(item->animator->currentState(), "HiddenIdle");
    item->SetReveal();
    item->AnimateAlreadyFound();
    EXPECT_EQ(item->animator->currentState(), "AlreadyFound");
}

TEST(BoardItemStates, RevealPicksItsClipByThePreviousState) {
    BoardRig rig;
    rig.Init(SixByFive());
    const std::pair<LetterState, const char*> cases[] = {{LetterState::Hidden, "HiddenToRevealed"},
                                                         {LetterState::Hint, "HintToRevealed"},
                                                         {LetterState::Revealed, "RevealedToRevealed"}};
    for (const auto& [previous, clip] : cases) {
        BoardItem* item = rig.At(4, 4);
        // The previous state is passed in and not read from the tile. The same tile serves all
        // three cases and is already revealed from the second one on.
        item->AnimateReveal(previous);
        EXPECT_EQ(item->animator->currentState(), clip);
        EXPECT_EQ(item->GetState(), LetterState::Revealed);
        rig.engine.Advance(0.5);
        EXPECT_EQ(Shown(item), Look::Revealed);
    }
}

TEST(BoardItemSorting, AnimationsLiftByTheCellAndComeBackExactly) {
    BoardRig rig;
    rig.Init(SixByFive());
    BoardItem* item = rig.At(4, 4);  // 75 * 4 + 3 * 4 = 312
    // Revealed first, because the bounce is ignored on other tiles and there would be no lift to
    // measure.
    item->SetReveal();
    const auto resting = Orders(item);
    item->AnimateAlreadyFound();
    auto lifted = Orders(item);
    for (size_t i = 0; i < lifted.size(); ++i) EXPECT_EQ(lifted[i], resting[i] + 312);
    rig.engine.Advance(0.5);
    EXPECT_EQ(Orders(item), resting);

    // Cut short by a setter, or twice in a row: still exactly back.
    item->AnimateAlreadyFound();
    // The second call starts while the tile is already lifted. If it took those orders as the
    // resting ones, the tile would stay 312 too high.
    item->AnimateAlreadyFound();
    item->SetReveal();
    EXPECT_EQ(Orders(item), resting);
}

// The first two fields set up the tap and the last one is the expected outcome.
struct TapCase {
    bool dartMode;
    LetterState state;
    bool darted;
};

class BoardTap : public ::testing::TestWithParam<TapCase> {};

// A dart spent on the tile shows as the tile turning to a hint and dart mode ending.
TEST_P(BoardTap, ReachesDartModeOnlyOnHiddenTiles) {
    const TapCase c = GetParam();
    BoardRig rig;
    rig.Init(SixByFive());
    BoardItem* item = rig.At(3, 4);
    item->SetState(c.state);
    DataManager::Instance->ForceAdd(InventoryData(InventoryType::Dart, 1));
    // Read after the dart is added, so there is at least one to spend and the check does not
    // depend on the starting stock.
    const int darts = DataManager::Instance->GetInventoryValue(InventoryType::Dart);
    rig.game.SetDartMode(c.dartMode);
    rig.Tap(item);
    EXPECT_EQ(DataManager::Instance->GetInventoryValue(InventoryType::Dart), darts - (c.darted ? 1 : 0));
    EXPECT_EQ(item->GetState(), c.darted ? LetterState::Hint : c.state);
    // Dart mode ends only when a dart is spent. A tap on a hint or revealed tile leaves it on, so
    // the player can pick another tile.
    EXPECT_EQ(DartManager::Instance->isDartModeActive, c.dartMode && !c.darted);
}

// The last case has a dart in stock and a hidden tile but dart mode off, so the tap must change
// nothing.
INSTANTIATE_TEST_SUITE_P(Cases, BoardTap,
                         ::testing::Values(TapCase{true, LetterState::Hidden, true},
                                           TapCase{true, LetterState::Hint, false},
                                           TapCase{true, LetterState::Revealed, false},
                                           TapCase{false, LetterState::Hidden, false}));

TEST(BoardShow, TilesGrowInAfterRandomDelaysAndReportOnce) {
    BoardRig rig;
    rig.Init(SixByFive());
    int done = 0;
    rig.board->AnimateShow([&] { ++done; });
    // Before the shortest delay is over, so each tile must still be at scale zero and not flash at
    // full size.
    rig.engine.Advance(0.09);
    for (auto* item : rig.board->GetBoardItems()) EXPECT_EQ(item->node().localScale().x, 0.0f);
    rig.engine.Advance(0.25);  // 0.34 s: the earliest tile ends at 0.35 s
    EXPECT_EQ(done, 0);
    rig.engine.Advance(0.25);  // 0.59 s: the latest ends at 0.55 s
    EXPECT_EQ(done, 1);
    for (auto* item : rig.board->GetBoardItems()) EXPECT_FLOAT_EQ(item->node().localScale().x, 1.0f);
    // A further second after the end, to catch a callback that fires once per tile or again later.
    rig.engine.Advance(1.0);
    EXPECT_EQ(done, 1);
}

TEST(BoardShow, TilesShrinkAwayAndReportOnce) {
    BoardRig rig;
    rig.Init(SixByFive());
    int done = 0;
    rig.board->AnimateHide([&] { ++done; });
    rig.engine.Advance(0.24);
    EXPECT_EQ(done, 0);
    // Now at 0.49 s. The callback must have come after 0.24 s and by this point, once for the
    // whole board and not once for each of the ten tiles.
    rig.engine.Advance(0.25);
    EXPECT_EQ(done, 1);
    for (auto* item : rig.board->GetBoardItems()) EXPECT_FLOAT_EQ(item->node().localScale().x, 0.0f);
}

}  // namespace
}  // namespace lexiloop
