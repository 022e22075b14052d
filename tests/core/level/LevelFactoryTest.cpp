#include "core/level/LevelFactory.h"

#include <gtest/gtest.h>

#include "core/data/PlayData.h"

namespace lexiloop {
namespace {

// STAR across the top, RAT down from its R, TAR across from RAT's T.
LevelData StarLevel() {
    LevelData data;
    data.levelId = 101;
    // A save has to carry this same number to be restored: the cases below that save 7 get their
    // cells back, and the one that saves 8 gets nothing.
    data.levelNo = 7;
    data.words = {{"STAR", {0, 2}, WordDirection::Horizontal},
                  {"RAT", {3, 2}, WordDirection::Vertical},
                  {"TAR", {3, 0}, WordDirection::Horizontal}};
    data.otherWords = {"ARTS", "TSAR", "ART"};
    return data;
}

// The default letter '?' is on no board here, so a restored state can only have found its cell by
// position.
std::shared_ptr<LetterModel> Saved(GridPosition position, LetterState state, char16_t letter = u'?') {
    return std::make_shared<LetterModel>(position, letter, state);
}

TEST(LevelFactory, CrossingWordsShareOneCellObject) {
    const auto model = LevelFactory().Create(StarLevel(), nullptr);
    EXPECT_EQ(model->levelId, 101);
    // Without a save the model does not take over the record's 7; its levelNo stays 0.
    EXPECT_EQ(model->levelNo, 0);
    EXPECT_EQ(model->wisdom, 0);
    ASSERT_EQ(model->words.size(), 3u);
    // 4 + 3 + 3 cells with two crossings.
    ASSERT_EQ(model->letters.size(), 8u);
    const auto& star = *model->words[0];
    const auto& rat = *model->words[1];
    const auto& tar = *model->words[2];
    // These compare pointers, not letters. STAR's fourth cell and RAT's first both lie at (3, 2);
    // RAT's third and TAR's first both lie at (3, 0).
    EXPECT_EQ(star.letters[3], rat.letters[0]);
    EXPECT_EQ(rat.letters[2], tar.letters[0]);
    ASSERT_EQ(star.letters[3]->words.size(), 2u);
    // Cells refer back to their words weakly, so a word and its cells do not keep each other
    // alive. The back references follow the order of the words in the record.
    EXPECT_EQ(star.letters[3]->words[0].lock().get(), &star);
    EXPECT_EQ(star.letters[3]->words[1].lock().get(), &rat);

    // First-appearance order: word order, then letter order, each cell once.
    const std::vector<GridPosition> order = {{0, 2}, {1, 2}, {2, 2}, {3, 2}, {3, 1}, {3, 0}, {4, 0}, {5, 0}};
    for (std::size_t i = 0; i < order.size(); ++i) EXPECT_EQ(model->letters[i]->position, order[i]) << i;

    // A state set through one word must show through the other; with a copy of the cell per word,
    // STAR would still read Hidden.
    rat.letters[0]->SetState(LetterState::Revealed);
    EXPECT_EQ(star.letters[3]->GetState(), LetterState::Revealed);
    ASSERT_EQ(model->otherWords.size(), 3u);
    EXPECT_EQ(model->otherWords[2]->word, "ART");
    EXPECT_FALSE(model->otherWords[2]->found);
}

TEST(LevelFactory, FirstCoveringWordFixesTheLetterOfACrossing) {
    LevelData data;
    data.levelNo = 1;
    // OXT's X lands on CAT's A at (1, 0); the crossing is not compared, the first word wins.
    data.words = {{"CAT", {0, 0}, WordDirection::Horizontal}, {"OXT", {1, 1}, WordDirection::Vertical}};
    const auto model = LevelFactory().Create(data, nullptr);
    EXPECT_EQ(model->words[1]->letters[1]->letter, u'A');
}

TEST(LevelFactory, RestoresCellStatesAndRebuildsFoundWords) {
    PlayData saved;
    saved.levelId = 101;
    saved.levelNo = 7;
    saved.wisdom = 1;
    // STAR fully revealed; RAT has a hint on its last cell only; one saved cell is off the board.
    for (int x = 0; x < 4; ++x) saved.letters.push_back(Saved({x, 2}, LetterState::Revealed));
    saved.letters.push_back(Saved({3, 0}, LetterState::Hint));
    saved.letters.push_back(Saved({9, 9}, LetterState::Revealed));
    saved.otherWords = {std::make_shared<OtherWordModel>("TSAR", true), std::make_shared<OtherWordModel>("tsar", false),
                        std::make_shared<OtherWordModel>("GONE", true)};

    const auto model = LevelFactory().Create(StarLevel(), &saved);
    EXPECT_TRUE(model->words[0]->found);
    EXPECT_FALSE(model->words[1]->found);
    EXPECT_FALSE(model->words[2]->found);
    EXPECT_EQ(model->words[2]->letters[0]->GetState(), LetterState::Hint);
    EXPECT_EQ(model->letters.size(), 8u);
    EXPECT_EQ(model->wisdom, 1);
    saved.wisdom = 5;
    EXPECT_EQ(LevelFactory().Create(StarLevel(), &saved)->wisdom, 1) << "one wisdom per word found, no more";
    EXPECT_FALSE(model->otherWords[0]->found);
    EXPECT_TRUE(model->otherWords[1]->found);  // "tsar" does not undo it: the comparison is exact
    EXPECT_FALSE(model->otherWords[2]->found);
}

TEST(LevelFactory, WordOfHintCellsOnlyIsNotFound) {
    PlayData saved;
    saved.levelNo = 7;
    for (const GridPosition p : {GridPosition{3, 2}, GridPosition{3, 1}, GridPosition{3, 0}}) {
        saved.letters.push_back(Saved(p, LetterState::Hint));
    }
    const auto model = LevelFactory().Create(StarLevel(), &saved);
    // Hints fill RAT's three cells, which makes the ratio 3/3, yet they do not count as finding
    // the word. Found and a ratio of 1 are therefore different things.
    EXPECT_FALSE(model->words[1]->found);
    EXPECT_FLOAT_EQ(model->words[1]->GetFoundRatio(), 1.0f);
}

TEST(LevelFactory, PlayDataOfAnotherLevelNumberIsIgnoredEntirely) {
    PlayData saved;
    // The board is number 7, so the wisdom, the cell and the found extra word are each dropped,
    // although the cell and the word do exist on it.
    saved.levelNo = 8;
    saved.wisdom = 5;
    saved.letters.push_back(Saved({0, 2}, LetterState::Revealed));
    saved.otherWords = {std::make_shared<OtherWordModel>("ART", true)};
    const auto model = LevelFactory().Create(StarLevel(), &saved);
    EXPECT_EQ(model->wisdom, 0);
    EXPECT_EQ(model->letters[0]->GetState(), LetterState::Hidden);
    EXPECT_FALSE(model->otherWords[2]->found);
}

}  // namespace
}  // namespace lexiloop
