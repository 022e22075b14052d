#include <gtest/gtest.h>

#include <vector>

#include "play/ScreenRig.h"
#include "play/boosters/HintButton.h"
#include "play/boosters/HintManager.h"

namespace lexiloop {
namespace {

using testing::ScreenRig;

// Level 1 of the fixtures: STAR across the top, RAT down from its R, TAR across from RAT's T.
class HintEngine : public ::testing::Test {
protected:
    void SetUp() override {
        s.rig.game.dataManager->GetTutorialData()->swipe = true;
        s.StartAndShow(GameMode::Progress, 1);
    }
    HintManager& hints() { return *HintManager::Instance; }
    const Node& from() { return s.screen.hintButton->node(); }
    std::vector<GridPosition> Pending() {
        std::vector<GridPosition> at;
        for (BoardItem* item : hints().hintAnimationPendingItems) at.push_back(item->GetLetterModel()->position);
        return at;
    }
    int StoredHints() {
        int n = 0;
        const auto letters = s.rig.StoredDocument()["progressPlayData"]["letters"];
        for (const auto& cell : letters) n += cell["state"] == 1;
        return n;
    }

    ScreenRig s;
};

TEST_F(HintEngine, MultipleHintRanksTheLeastUncoveredWordsFirstAndCrossingsLast) {
    s.Swipe("STAR");
    s.Advance(1.5);
    // Hidden now: A and T of RAT (a third found; T also on TAR) and A, R of TAR (untouched).
    hints().ShowMultipleHint(from());
    const auto order = Pending();
    ASSERT_EQ(order.size(), 4u) << "only four cells are left to hint";
    const std::vector<GridPosition> tar{{4, 0}, {5, 0}};
    EXPECT_TRUE((order[0] == tar[0] && order[1] == tar[1]) || (order[0] == tar[1] && order[1] == tar[0]));
    EXPECT_EQ(order[2], (GridPosition{3, 1})) << "a cell on one word before the crossing";
    EXPECT_EQ(order[3], (GridPosition{3, 0}));
    EXPECT_FALSE(hints().IsHintAvailable()) << "every hidden cell is already flown to";

    // Nothing changes until the flights land; then the hints are saved with the level.
    EXPECT_EQ(s.screen.board->GetBoardItem(3, 0)->GetState(), LetterState::Hidden);
    s.Advance(1.0);
    for (const auto& at : order) EXPECT_EQ(s.screen.board->GetBoardItem(at)->GetState(), LetterState::Hint);
    EXPECT_EQ(StoredHints(), 4);
}

TEST_F(HintEngine, AHintStillFlyingWhenTheLevelIsLeftTouchesNoTileOfTheNextLevel) {
    hints().ShowHint(from());
    ASSERT_EQ(hints().hintAnimationPendingItems.size(), 1u);
    s.rig.flow().BackToIntro();
    s.Advance(0.1);
    s.StartAndShow(GameMode::Progress, 1);
    EXPECT_TRUE(hints().hintAnimationPendingItems.empty());
    for (BoardItem* item : s.screen.board->GetBoardItems()) EXPECT_EQ(item->GetState(), LetterState::Hidden);
    EXPECT_EQ(StoredHints(), 0);
}

TEST_F(HintEngine, OutsidePlayNoHintIsAvailable) {
    EXPECT_TRUE(hints().IsHintAvailable());
    s.rig.flow().BackToIntro();
    EXPECT_FALSE(hints().IsHintAvailable());
}

}  // namespace
}  // namespace lexiloop
