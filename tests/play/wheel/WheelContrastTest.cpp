/*
 * Checks the colours and materials that the wheel and the board take from a level set. The
 * parameterised test builds both under a contrast preference and a theme, then follows one letter
 * through selecting and unselecting. The second test checks that wheel parts and revealed tiles
 * use the same gradient material.
 */
#include <gtest/gtest.h>

#include "play/board/BoardRig.h"
#include "play/wheel/WheelRig.h"
#include "shell/background/MaterialReferences.h"

namespace lexiloop {
namespace {

struct ContrastCase {
    int contrastMode;
    bool darkTheme;
    bool black;  // the light texts turn black
};

class ContrastTexts : public ::testing::TestWithParam<ContrastCase> {};

TEST_P(ContrastTexts, LightTextsTurnBlackOnlyForDarkSetsInContrastMode) {
    const ContrastCase c = GetParam();
    LevelSetData set;
    set.isDarkTheme = c.darkTheme;
    // The two text colours differ from each other and from black and white, so a mix-up between
    // them shows.
    set.tileRevealedTextColor = Color{0.9f, 0.9f, 0.2f, 1.0f};
    set.swipeAreaTextColor = Color{0.1f, 0.2f, 0.3f, 1.0f};
    const Color light = c.black ? Color::Black() : set.tileRevealedTextColor;

    testing::WheelRig rig("CAT");
    rig.play.SetPreference("ContrastMode", c.contrastMode);
    // The rig's constructor has already run Init, before the preference was set, so the wheel is
    // cleared and built again under the new value.
    rig.wheel->Clear();
    rig.wheel->Init("CAT", set, [](const std::string&) {});
    // Outside the black case the word above the wheel is plain white, not the set's revealed-text
    // colour.
    EXPECT_EQ(rig.wheel->selectionText->color, c.black ? Color::Black() : Color::White());
    LetterSwipeHandler* letter = rig.wheel->GetHandlers()[0];
    EXPECT_EQ(letter->text->color, set.swipeAreaTextColor);
    EXPECT_FALSE(letter->selectionBg->activeSelf());
    letter->SetSelected();
    EXPECT_EQ(letter->text->color, light);
    EXPECT_TRUE(letter->selectionBg->activeSelf());
    letter->SetUnselected();
    EXPECT_EQ(letter->text->color, set.swipeAreaTextColor);

    testing::BoardRig board;
    // Set before Init, which is where the board receives the level set's colours.
    board.game.SetPreference("ContrastMode", c.contrastMode);
    board.model = testing::MakeLevel({{"CAT", {0, 0}, WordDirection::Horizontal}});
    board.board->Init(*board.model, set);
    EXPECT_EQ(board.At(0, 0)->revealedText->color, light);
    // Hint text and hidden tiles keep the set's own colours in all four cases.
    EXPECT_EQ(board.At(0, 0)->hintText->color, set.tileHintTextColor);
    EXPECT_EQ(board.At(0, 0)->hiddenTile->color, set.tileHiddenBgColor);
}

// All four pairs of mode and theme: black needs both the mode on and a dark set.
INSTANTIATE_TEST_SUITE_P(Cases, ContrastTexts,
                         ::testing::Values(ContrastCase{0, false, false}, ContrastCase{0, true, false},
                                           ContrastCase{1, false, false}, ContrastCase{1, true, true}));

TEST(LevelSetLook, WheelLinesPlateAndRevealedTilesShareTheLevelSetGradient) {
    testing::WheelRig rig("CAT");
    const auto gradient = MaterialReferences::Instance->GetMaterial(MaterialRefTypes::HorizontalGradientLevelSet);
    // Without this, missing materials on both sides would compare equal and the test would pass.
    ASSERT_NE(gradient, nullptr);
    EXPECT_EQ(rig.wheel->selectionTextBackground->material, gradient);
    EXPECT_EQ(rig.wheel->selectionTextBackgroundShadow->material, gradient);
    EXPECT_EQ(rig.wheel->GetActiveLine()->topLine()->material, gradient);
    EXPECT_EQ(rig.Letter(0)->background->material, gradient);
    // Pressing one letter and sliding to the next creates a segment, so a line made during play is
    // checked along with the finger line.
    rig.Press(0);
    rig.Slide(1);
    EXPECT_EQ(rig.wheel->lines.at(0)->topLine()->material, gradient);

    BoardItem* tile = rig.engine.pool().Get(BoardItem::Template(), {}, &rig.engine.scene().root())->GetComponent<BoardItem>();
    // The model holds a small q while the tile is expected to show a capital. The tile comes
    // straight from the pool, with no board around it.
    tile->Init(std::make_shared<LetterModel>(GridPosition{0, 0}, u'q', LetterState::Revealed), LevelSetData{});
    EXPECT_EQ(tile->revealedTile->material, gradient);
    EXPECT_EQ(tile->revealedText->text, "Q");
}

}  // namespace
}  // namespace lexiloop
