/*
 * Checks where the board puts its tiles and how large it draws them. The first part sets the
 * screen size, the two limit marks, the mode and the weekly event, and only then calls Init, which
 * works out the scale and the centre. The second part looks at the tiles themselves: one per cell,
 * and given back to the pool by Clear for the next level.
 */
#include <gtest/gtest.h>

#include "play/board/BoardRig.h"

namespace lexiloop {
namespace {

using testing::BoardRig;
using testing::SixByFive;

constexpr float kEps = 1e-4f;

// Top and bottom are the heights of the two limit marks, while scale and centreY are the expected
// results. The grid is six by five in each case, so only these values change the fit.
struct FitCase {
    const char* name;
    Vector2 screen;  // with the camera's orthographic size 5
    float top, bottom;
    GameMode mode;
    WeeklyEventType event;
    float scale;
    float centreY;
};

class BoardFit : public ::testing::TestWithParam<FitCase> {};

TEST_P(BoardFit, ScalesTheGridBetweenTheMarksAndToTheWidth) {
    const FitCase c = GetParam();
    BoardRig rig(c.screen);
    // The event has to be running before Init, because some events lower the top mark and so
    // change the scale.
    rig.game.StartEvent(c.event);
    rig.board->boardTopLimit->SetPosition({0, c.top, 0});
    rig.board->boardBottomLimit->SetPosition({0, c.bottom, 0});
    rig.Init(SixByFive(c.mode));
    const Node* root = rig.board->boardItemRoot;
    EXPECT_NEAR(root->localScale().x, c.scale, kEps);
    EXPECT_NEAR(root->localScale().y, c.scale, kEps);
    EXPECT_NEAR(root->localScale().z, 1.0f, kEps);
    // Centred on the board node, which sits halfway between the (possibly lowered) marks.
    EXPECT_NEAR(root->localPosition().x, -c.scale * 3, kEps);
    // Tiles are laid out from the lower left corner, so the root moves back by half the scaled
    // grid. At scale 0.5 that is -1.5 across and -1.25 down.
    EXPECT_NEAR(root->localPosition().y, -c.scale * 2.5f, kEps);
    EXPECT_NEAR(rig.board->node().localPosition().y, c.centreY, kEps);
}

// The smaller of the width and height fits wins. HeightBound gives (3 - 0.5) / 5 = 0.5, centred at
// 0.5. An event shown in that mode lowers the top mark by 0.25, giving (2.75 - 0.5) / 5 = 0.45,
// centred at 0.375. HintUse does so in daily and repeat levels too, while WordFind and LevelFinish
// do so only in progress levels.
INSTANTIATE_TEST_SUITE_P(
    Cases, BoardFit,
    ::testing::Values(
        // 5 wide: (5 - 0.25) / 6 beats (4.5 - 0.5) / 5.
        FitCase{"WidthBound", {500, 1000}, 3.9f, -0.6f, GameMode::Progress, WeeklyEventType::None, 4.75f / 6, 1.65f},
        FitCase{"HeightBound", {500, 1000}, 2.0f, -1.0f, GameMode::Progress, WeeklyEventType::None, 0.5f, 0.5f},
        // A window wider than 9:16 shows more background, not a wider board: 10 high gives a
        // portrait width of 5.625, so (5.625 - 0.25) / 6.
        FitCase{"WideWindowKeepsThePortraitWidth", {1000, 1000}, 10.0f, -10.0f, GameMode::Progress,
                WeeklyEventType::None, 5.375f / 6, 0.0f},
        FitCase{"HintUseDaily", {500, 1000}, 2.0f, -1.0f, GameMode::Daily, WeeklyEventType::HintUse, 0.45f, 0.375f},
        FitCase{"HintUseRepeat", {500, 1000}, 2.0f, -1.0f, GameMode::Repeat, WeeklyEventType::HintUse, 0.45f, 0.375f},
        FitCase{"WordFindProgress", {500, 1000}, 2.0f, -1.0f, GameMode::Progress, WeeklyEventType::WordFind, 0.45f,
                0.375f},
        FitCase{"LevelFinishProgress", {500, 1000}, 2.0f, -1.0f, GameMode::Progress, WeeklyEventType::LevelFinish,
                0.45f, 0.375f},
        FitCase{"WordFindDaily", {500, 1000}, 2.0f, -1.0f, GameMode::Daily, WeeklyEventType::WordFind, 0.5f, 0.5f},
        FitCase{"LevelFinishRepeat", {500, 1000}, 2.0f, -1.0f, GameMode::Repeat, WeeklyEventType::LevelFinish, 0.5f,
                0.5f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BoardTiles, CrossingWordsShareOneTilePlacedOnItsCell) {
    BoardRig rig;
    rig.Init(SixByFive());
    const auto items = rig.board->GetBoardItems();
    ASSERT_EQ(items.size(), rig.model->letters.size());
    EXPECT_EQ(items.size(), 10u);  // 6 + 5 letters, the P shared
    for (size_t i = 0; i < items.size(); ++i) {
        const auto& cell = rig.model->letters[i];
        // Tiles come in the order of the model's cells. The half unit puts each tile's centre in
        // the middle of its cell.
        EXPECT_EQ(items[i]->GetLetterModel(), cell);
        EXPECT_EQ(items[i]->node().localPosition(), Vector3(cell->position.x + 0.5f, cell->position.y + 0.5f, 0));
    }
    EXPECT_EQ(rig.At(0, 4)->GetLetterModel()->words.size(), 2u);
    EXPECT_TRUE(rig.board->BoardItemExist({5, 4}));
    // Inside the grid's rectangle but not on a word, so no tile may exist there.
    EXPECT_FALSE(rig.board->BoardItemExist({1, 3}));
    EXPECT_EQ(rig.At(3, 4)->revealedText->text, "N");
}

TEST(BoardTiles, ClearPoolsTheTilesForTheNextLevel) {
    BoardRig rig;
    rig.Init(SixByFive());
    rig.board->Clear();
    // One frame passes before the pool is counted.
    rig.engine.Step(Engine::kFixedStep);
    EXPECT_TRUE(rig.board->GetBoardItems().empty());
    EXPECT_FALSE(rig.board->BoardItemExist({0, 4}));
    EXPECT_EQ(rig.engine.pool().freeCount(BoardItem::Template()), 10u);
    rig.Init(testing::MakeLevel({{"CAT", {0, 0}, WordDirection::Horizontal}}));
    // CAT takes three of the ten pooled tiles, so 7 remain. Had new ones been created, the count
    // would still be 10.
    EXPECT_EQ(rig.engine.pool().freeCount(BoardItem::Template()), 7u);
    // A reused tile must show its new letter and nothing left from the previous level.
    EXPECT_EQ(rig.At(2, 0)->revealedText->text, "T");
}

}  // namespace
}  // namespace lexiloop
