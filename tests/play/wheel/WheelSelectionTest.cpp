/*
 * Covers the life of a selection on the wheel: press, slide, step back, release, and the states in
 * which input is ignored. Tests drive it through WheelRig and read the selected letters, the
 * joining segments, the finger line, the selection sounds and the submitted words. The last test
 * clears the wheel in the middle of a selection and builds the next level from pooled parts.
 */
#include <gtest/gtest.h>

#include "play/wheel/WheelRig.h"

namespace lexiloop {
namespace {

using testing::WheelRig;

TEST(WheelSelection, SlidingBackToTheLetterBeforeUndoesOneStep) {
    WheelRig rig("CAT");
    rig.Press(0);
    rig.Slide(1);
    EXPECT_EQ(rig.wheel->lines.size(), 1u);
    rig.Slide(0);
    EXPECT_EQ(rig.Selected(), (std::vector<size_t>{0}));
    EXPECT_TRUE(rig.Letter(0)->IsSelected());
    EXPECT_FALSE(rig.Letter(1)->IsSelected());
    EXPECT_TRUE(rig.wheel->lines.empty());
    // A step back plays the stage of the count that remains, so going from two letters to one
    // sounds stage 1 again.
    EXPECT_EQ(rig.stages(), (std::vector<int>{1, 2, 1}));
    EXPECT_EQ(rig.wheel->selectionText->text, "C");
}

TEST(WheelSelection, ALetterIsUsedOncePerWord) {
    WheelRig rig("CAT");
    rig.Press(0);
    rig.Slide(1);
    rig.Slide(2);
    // Letter 0 is already used and is not the previous step, so nothing changes and no sound
    // plays: the stages below go from 3 straight to 2.
    rig.Slide(0);  // the first letter, not the one before the last
    rig.Slide(1);  // the one before the last after all: one step back
    EXPECT_EQ(rig.Selected(), (std::vector<size_t>{0, 1}));
    EXPECT_EQ(rig.stages(), (std::vector<int>{1, 2, 3, 2}));
}

TEST(WheelSelection, SegmentsJoinConsecutiveLettersAndTheFingerLineFollowsTheTouch) {
    WheelRig rig("CAT");
    rig.Press(0);
    rig.Slide(1);
    ASSERT_EQ(rig.wheel->lines.size(), 1u);
    const auto* segment = rig.wheel->lines[0];
    EXPECT_EQ(segment->topLine()->sortingOrder, 450);
    EXPECT_EQ(segment->bottomLine()->sortingOrder, 350);
    // A segment starts at the newer letter and ends at the older one.
    EXPECT_EQ(segment->topLine()->start, rig.Letter(1)->node().position());
    EXPECT_EQ(segment->topLine()->end, rig.Letter(0)->node().position());
    // The bottom line lies 0.05 lower and is sorted behind the top one.
    EXPECT_NEAR(segment->bottomLine()->start.y, segment->topLine()->start.y - 0.05f, 1e-4f);

    // Moves the touch off the letters: the finger line stays tied to the last letter and its free
    // end follows.
    rig.SlideTo({270, 900});
    auto* finger = rig.wheel->GetActiveLine();
    EXPECT_TRUE(finger->node().activeSelf());
    EXPECT_EQ(finger->topLine()->start, rig.Letter(1)->node().position());
    const Vector3 touch = rig.engine.mainCamera().ScreenToWorldPoint({270, 900});
    EXPECT_NEAR(finger->topLine()->end.x, touch.x, 1e-4f);
    EXPECT_NEAR(finger->topLine()->end.y, touch.y, 1e-4f);

    rig.Slide(2);
    EXPECT_FALSE(finger->node().activeSelf());  // every letter is taken
}

struct ReleaseCase {
    int letters;
    bool elsewhere;  // lifted away from the wheel
    bool submitted;
};

class WheelRelease : public ::testing::TestWithParam<ReleaseCase> {};

TEST_P(WheelRelease, SubmitsThreeLettersOrMoreWhereverTheTouchEnds) {
    const ReleaseCase c = GetParam();
    // Given in small letters and submitted in capitals.
    WheelRig rig("cats");
    rig.Press(0);
    // The press already took the first letter, so a count of 3 needs two slides.
    for (int i = 1; i < c.letters; ++i) rig.Slide(static_cast<size_t>(i));
    if (c.elsewhere) rig.SlideTo({20, 20});
    rig.Release();
    if (c.submitted) {
        ASSERT_EQ(rig.words.size(), 1u);
        EXPECT_EQ(rig.words[0], std::string("CATS").substr(0, static_cast<size_t>(c.letters)));
    } else {
        EXPECT_TRUE(rig.words.empty());
        EXPECT_EQ(rig.wheel->selectionTextAnimator->currentState(), "Hide");
    }
    // Whether or not a word was submitted, the release has to leave the wheel empty for the next
    // one.
    EXPECT_FALSE(rig.wheel->IsSelectionActive());
    EXPECT_TRUE(rig.wheel->selectedHandlers.empty());
    EXPECT_TRUE(rig.wheel->lines.empty());
    EXPECT_FALSE(rig.wheel->GetActiveLine()->node().activeSelf());
    for (size_t i = 0; i < 4; ++i) EXPECT_FALSE(rig.Letter(i)->IsSelected());
}

// Three letters is the limit. Counts of 2 and 3 are tried both on the wheel and away from it, to
// show that the place of release makes no difference.
INSTANTIATE_TEST_SUITE_P(Counts, WheelRelease,
                         ::testing::Values(ReleaseCase{1, false, false}, ReleaseCase{2, false, false},
                                           ReleaseCase{2, true, false}, ReleaseCase{3, false, true},
                                           ReleaseCase{3, true, true}, ReleaseCase{4, false, true}));

TEST(WheelSelection, TheCallbackSeesTheSelectionBeforeItIsCleared) {
    WheelRig rig("CAT");
    size_t selectedInCallback = 0;
    // Replaces the rig's recorder, so rig.words gets nothing here. The count is taken inside the
    // callback because the selection is gone once Release returns.
    rig.wheel->wordSelectedCallback = [&](const std::string&) { selectedInCallback = rig.wheel->selectedHandlers.size(); };
    rig.Press(0);
    rig.Slide(1);
    rig.Slide(2);
    rig.Release();
    EXPECT_EQ(selectedInCallback, 3u);
}

TEST(WheelSelection, PlateGrowsWithTheWordAndHidesWhenEmpty) {
    WheelRig rig("CATS");
    EXPECT_FALSE(rig.wheel->selectionTextBackground->node().activeSelf());
    rig.Press(0);
    rig.Slide(1);
    rig.Slide(2);
    EXPECT_EQ(rig.wheel->selectionText->text, "CAT");
    EXPECT_NEAR(rig.wheel->selectionTextBackground->size.x, 2.4f, 1e-5f);
    EXPECT_NEAR(rig.wheel->selectionTextBackground->size.y, 1.0f, 1e-5f);
    // The shadow has to follow the plate's width as the word grows.
    EXPECT_EQ(rig.wheel->selectionTextBackgroundShadow->size.x, rig.wheel->selectionTextBackground->size.x);
    EXPECT_TRUE(rig.wheel->selectionTextBackground->node().activeSelf());
}

// The states in which the wheel must ignore input. The first three belong to the game around it,
// the others to the wheel itself.
enum class Block { NotPlaying, Popup, DartMode, Locked, Shuffling, Cleared };

class WheelGuards : public ::testing::TestWithParam<Block> {};

TEST_P(WheelGuards, PressesAreDropped) {
    WheelRig rig("CAT");
    // Taken before the block is applied: Clear empties the handler list, and Letter would then
    // throw.
    LetterSwipeHandler* first = rig.Letter(0);
    LetterSwipeHandler* second = rig.Letter(1);
    switch (GetParam()) {
        case Block::NotPlaying: rig.play.Pause(); break;
        case Block::Popup: rig.play.ShowPopup(); break;
        case Block::DartMode: rig.play.SetDartMode(true); break;
        case Block::Locked: rig.wheel->LockActions(); break;
        // No frame runs before the clicks below, so the shuffle is still under way when they come.
        case Block::Shuffling: rig.wheel->ShuffleHandles(true); break;
        case Block::Cleared: rig.wheel->Clear(); break;
    }
    // Calls the wheel's handlers directly, so its own checks are tested and not whether a pointer
    // would hit a letter. Typing and Return then try the keyboard route.
    rig.wheel->OnClick(first);
    rig.wheel->OnEnter(second);
    rig.Type("cat");
    rig.Key(Key::Return);
    EXPECT_FALSE(rig.wheel->IsSelectionActive());
    EXPECT_TRUE(rig.stages().empty());
    EXPECT_TRUE(rig.words.empty());
}

INSTANTIATE_TEST_SUITE_P(Guards, WheelGuards,
                         ::testing::Values(Block::NotPlaying, Block::Popup, Block::DartMode, Block::Locked,
                                           Block::Shuffling, Block::Cleared));

TEST(WheelSelection, TutorialModeLiftsTheFingerLineAndNewSegments) {
    WheelRig rig("CAT");
    rig.wheel->SetTutorialMode();
    // Tutorial mode raises both finger lines by 4000, from 450 and 350.
    EXPECT_EQ(rig.wheel->GetActiveLine()->topLine()->sortingOrder, 4450);
    EXPECT_EQ(rig.wheel->GetActiveLine()->bottomLine()->sortingOrder, 4350);
    rig.Press(0);
    rig.Slide(1);
    // A new segment goes between the finger line's two layers, at 4400 between 4350 and 4450.
    EXPECT_EQ(rig.wheel->lines.at(0)->topLine()->sortingOrder, 4400);
    rig.Release();
    rig.wheel->UnSetTutorialMode();
    EXPECT_EQ(rig.wheel->GetActiveLine()->topLine()->sortingOrder, 450);
    EXPECT_FALSE(rig.wheel->isTutorialModeSet);
}

TEST(WheelLifecycle, ClearReturnsLettersAndSegmentsToThePoolForTheNextLevel) {
    WheelRig rig("CATS");
    rig.Press(0);
    rig.Slide(1);
    rig.Slide(2);
    // Cleared while the pointer is still down, so three selected letters and their two segments
    // have to go back unsubmitted.
    rig.wheel->Clear();
    rig.Frame();
    EXPECT_TRUE(rig.wheel->GetHandlers().empty());
    EXPECT_FALSE(rig.wheel->isReady);
    EXPECT_EQ(rig.engine.pool().freeCount(LetterSwipeHandler::Template()), 4u);
    EXPECT_EQ(rig.engine.pool().freeCount(SwipeLineController::Template()), 2u);

    // Ends the press left over from the cleared level, so that the next Press is a new one.
    rig.engine.input().PointerUp({0, 0});
    rig.Frame();
    rig.wheel->Init("DOG", LevelSetData{}, [&](const std::string& word) { rig.words.push_back(word); });
    // DOG takes three of the four pooled letters, which leaves one.
    EXPECT_EQ(rig.engine.pool().freeCount(LetterSwipeHandler::Template()), 1u);
    rig.Press(0);
    rig.Slide(1);
    rig.Slide(2);
    rig.Release();
    // Still two, as before: the new word's two segments came from the pool and went back to it.
    EXPECT_EQ(rig.engine.pool().freeCount(SwipeLineController::Template()), 2u);
    ASSERT_EQ(rig.words.size(), 1u);
    EXPECT_EQ(rig.words[0].size(), 3u);
}

}  // namespace
}  // namespace lexiloop
