#include <gtest/gtest.h>

#include "play/wheel/WheelRig.h"

namespace lexiloop {
namespace {

using testing::WheelRig;

TEST(WheelTyping, LetterKeysSpellAndEnterSubmits) {
    WheelRig rig("TOOT");
    rig.Type("t");
    rig.Type("oo");
    // Repeated letters are taken in wheel order, each once.
    EXPECT_EQ(rig.Selected(), (std::vector<size_t>{0, 1, 2}));
    EXPECT_EQ(rig.stages(), (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(rig.wheel->IsSelectionActive());  // buttons keep ignoring taps meanwhile
    rig.Type("x");  // not on the wheel
    rig.Type("o");  // no O left
    EXPECT_EQ(rig.Selected().size(), 3u);
    EXPECT_EQ(rig.wheel->lines.size(), 2u);
    rig.Key(Key::Return);
    EXPECT_EQ(rig.words, (std::vector<std::string>{"TOO"}));
    EXPECT_FALSE(rig.wheel->IsSelectionActive());
}

TEST(WheelTyping, BackspaceTakesBackOneLetterAndSpaceSubmits) {
    WheelRig rig("CATS");
    rig.Type("cas");
    rig.Key(Key::Backspace);
    EXPECT_EQ(rig.wheel->GetSelectedWord(), "CA");
    EXPECT_EQ(rig.wheel->lines.size(), 1u);
    rig.Type("t");
    rig.Key(Key::Space);
    EXPECT_EQ(rig.words, (std::vector<std::string>{"CAT"}));
}

TEST(WheelTyping, BackspaceOnTheOnlyLetterEndsTheWordUnsent) {
    WheelRig rig("CATS");
    rig.Type("c");
    rig.Key(Key::Backspace);
    EXPECT_FALSE(rig.wheel->IsSelectionActive());
    rig.Key(Key::Return);
    EXPECT_TRUE(rig.words.empty());
    EXPECT_EQ(rig.wheel->selectionTextAnimator->currentState(), "Hide");
}

TEST(WheelTyping, TypingDoesNotMixWithASwipe) {
    WheelRig rig("CATS");
    rig.Press(0);
    rig.Type("t");
    rig.Key(Key::Return);
    EXPECT_EQ(rig.Selected(), (std::vector<size_t>{0}));
    rig.Release();
    EXPECT_TRUE(rig.words.empty());

    // A typed word is not ended by the mouse button being up, nor extended by sliding.
    rig.Type("ca");
    rig.Frame();
    EXPECT_TRUE(rig.wheel->IsSelectionActive());
    rig.Press(2);
    rig.Slide(3);
    rig.Release();
    EXPECT_EQ(rig.wheel->GetSelectedWord(), "CA");
}

}  // namespace
}  // namespace lexiloop
