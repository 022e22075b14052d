/*
 * Checks the rules the board model works out for itself: where a word's cells lie, how full a word
 * is, and which word of a level is longest. Ratios are read from cell states, so WordWithStates
 * builds a word, gives it cells and sets one state per cell before a case asks for the result.
 */
#include "core/level/LevelModel.h"

#include <gtest/gtest.h>

namespace lexiloop {
namespace {

// The states are walked in step with the cells and not counted, so the list needs at least one
// state per letter of the text; a shorter one would be read past its end.
std::shared_ptr<WordModel> WordWithStates(const std::string& text, std::initializer_list<LetterState> states) {
    auto word = std::make_shared<WordModel>(text, GridPosition{0, 0}, WordDirection::Horizontal);
    word->letters = word->CreateLetterModels();
    auto state = states.begin();
    for (auto& cell : word->letters) cell->SetState(*state++);
    return word;
}

TEST(WordModel, CellsRunRightForHorizontalAndDownForVertical) {
    const WordModel down("STAR", {2, 5}, WordDirection::Vertical);
    const WordModel across("STAR", {2, 5}, WordDirection::Horizontal);
    const auto downCells = down.CreateLetterModels();
    const auto acrossCells = across.CreateLetterModels();
    ASSERT_EQ(downCells.size(), 4u);
    ASSERT_EQ(acrossCells.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        // Down means a falling y: STAR from (2, 5) covers y 5, 4, 3 and 2, while the horizontal
        // word raises x from 2 to 5.
        EXPECT_EQ(downCells[i]->position, (GridPosition{2, 5 - i}));
        EXPECT_EQ(acrossCells[i]->position, (GridPosition{2 + i, 5}));
        EXPECT_EQ(downCells[i]->letter, static_cast<char16_t>("STAR"[i]));
        EXPECT_EQ(downCells[i]->GetState(), LetterState::Hidden);
    }
    // CreateLetterModels only returns the cells. The word stays empty until a caller assigns them,
    // as WordWithStates does.
    EXPECT_TRUE(down.letters.empty());
}

TEST(WordModel, FoundRatioCountsHintAndRevealedCells) {
    using S = LetterState;
    // One hinted and one revealed cell out of four give 2/4.
    EXPECT_FLOAT_EQ(WordWithStates("STAR", {S::Hint, S::Revealed, S::Hidden, S::Hidden})->GetFoundRatio(), 0.5f);
    EXPECT_FLOAT_EQ(WordWithStates("STAR", {S::Hidden, S::Hidden, S::Hidden, S::Hidden})->GetFoundRatio(), 0.0f);
    EXPECT_FLOAT_EQ(WordWithStates("RAT", {S::Hint, S::Hint, S::Revealed})->GetFoundRatio(), 1.0f);
}

TEST(LetterModel, MaxFoundRatioTakesTheBestCoveringWord) {
    using S = LetterState;
    const auto quarter = WordWithStates("STAR", {S::Revealed, S::Hidden, S::Hidden, S::Hidden});
    const auto threeQuarters = WordWithStates("STAR", {S::Revealed, S::Revealed, S::Revealed, S::Hidden});
    LetterModel cell({9, 9}, u'S', LetterState::Hidden);
    EXPECT_FLOAT_EQ(cell.GetMaxFoundRatio(), 0.0f);
    // The cell refers to its words weakly, so the two local pointers keep them alive for the call.
    // The result is the larger of 1/4 and 3/4, and 0 while no word is attached.
    cell.words = {quarter, threeQuarters};
    EXPECT_FLOAT_EQ(cell.GetMaxFoundRatio(), 0.75f);
}

TEST(LevelModel, LongestWordPrefersEarliestAndBoardWords) {
    struct Case {
        std::vector<std::string> board;
        std::vector<std::string> extra;
        std::string longest;
    };
    const Case cases[] = {
        {{"CAT", "ACT"}, {"TACO", "COAT"}, "TACO"},
        {{"STAR", "RATS"}, {"ARTS"}, "STAR"},
        {{"TAR"}, {}, "TAR"},
        {{}, {}, ""},
    };
    // On equal length the earlier word stays: TACO beats COAT, and STAR on the board beats the
    // extra word ARTS. An extra word wins only by being longer, as TACO does over CAT.
    for (const auto& c : cases) {
        LevelModel model;
        for (const auto& w : c.board) model.words.push_back(std::make_shared<WordModel>(w, GridPosition{}, WordDirection::Horizontal));
        for (const auto& w : c.extra) model.otherWords.push_back(std::make_shared<OtherWordModel>(w));
        EXPECT_EQ(model.GetLongestWord(), c.longest);
    }
}

}  // namespace
}  // namespace lexiloop
