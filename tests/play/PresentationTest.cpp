#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/audio/NullAudio.h"
#include "platform/engine/Animator.h"
#include "platform/engine/ParticleEmitter.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/TextMesh.h"
#include "core/flow/ChapterManager.h"
#include "play/ScreenRig.h"
#include "play/SwipeArea.h"
#include "play/WordTween.h"
#include "play/board/BoardItemTween.h"

namespace lexiloop {
namespace {

using testing::ScreenRig;

// Level 1 of the fixtures: STAR, RAT, TAR on the board; ARTS, TSAR, ART extra.
class Presentation : public ::testing::Test {
protected:
    // The swipe tutorial of level 1 has its own sounds; this is about the words' outcomes.
    void SetUp() override {
        s.rig.game.dataManager->GetTutorialData()->swipe = true;
        s.StartAndShow(GameMode::Progress, 1);
    }

    const std::vector<std::string>& Played() {
        return dynamic_cast<const NullAudio&>(*s.rig.game.platform().audio).PlayedEffects();
    }
    // The sounds heard since the last call, selection stages left out.
    std::vector<std::string> NewSounds() {
        std::vector<std::string> heard;
        for (size_t i = heardSoFar_; i < Played().size(); ++i)
            if (Played()[i].rfind("selection", 0) != 0) heard.push_back(Played()[i]);
        heardSoFar_ = Played().size();
        return heard;
    }
    BoardItem* Tile(const char* word, size_t letter) {
        for (const auto& w : s.rig.model().words)
            if (w->word == word) return s.screen.board->GetBoardItem(w->letters.at(letter)->position);
        return nullptr;
    }

    ScreenRig s;

private:
    size_t heardSoFar_ = 0;
};

TEST_F(Presentation, EachOutcomeHasItsSoundAndItsLookOfTheWord) {
    struct Case {
        const char* word;
        const char* sound;
        const char* wordLook;  // the state of the word above the wheel
    };
    const Case cases[] = {
        {"RAT", "wordFound", "Hide"},          // B: new board word
        {"RAT", "wordAlreadyFound", "Hide"},   // A: found before
        {"ART", "otherFound", "Hide"},         // D: new extra word
        {"ART", "wordAlreadyFound", "Found"},  // C: extra word found before
        {"SAT", "wordNotFound", "NotFound"},   // E: nothing
    };
    for (const Case& c : cases) {
        NewSounds();
        s.Swipe(c.word);
        EXPECT_EQ(NewSounds(), std::vector<std::string>{c.sound}) << c.word;
        EXPECT_EQ(s.screen.wheel->selectionTextAnimator->currentState(), c.wordLook) << c.word;
        s.Advance(1.0);
    }
}

TEST_F(Presentation, AWordFoundAgainBouncesItsTilesOneAfterAnother) {
    s.Swipe("RAT");
    s.Advance(1.0);
    s.Swipe("RAT");
    s.Advance(0.03);
    EXPECT_EQ(Tile("RAT", 0)->animator->currentState(), "AlreadyFound");
    EXPECT_EQ(Tile("RAT", 2)->animator->currentState(), "RevealedIdle") << "the third bounces 0.1 s late";
    s.Advance(0.1);
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(Tile("RAT", i)->animator->currentState(), "AlreadyFound") << i;
    EXPECT_EQ(Tile("STAR", 1)->animator->currentState(), "HiddenIdle") << "other words' tiles stay";
}

TEST_F(Presentation, FoundLettersLeaveTheWordInOrderEarlierOnesOnTop) {
    s.Swipe("STAR");
    const auto flying = s.rig.scene().boardItemTweens;
    ASSERT_EQ(flying.size(), 4u);
    TextMesh* word = s.screen.wheel->selectionText;
    ASSERT_EQ(word->text, "STAR");
    const float boardScale = s.screen.board->boardItemRoot->localScale().x;
    // The last letter waits 3 x 0.08 s, so it still sits where it was spelled.
    BoardItemTween* last = flying[3];
    // (The word itself shrinks a little as it hides.)
    EXPECT_NEAR((last->node().position() - word->GetCharacterPosition(3)).Length(), 0.0f, 0.03f);
    EXPECT_GT((last->node().position() - word->GetCharacterPosition(0)).Length(), 0.5f);
    EXPECT_NEAR(last->node().localScale().x, 0.6f, 1e-4f);
    EXPECT_EQ(last->text->text, "R");
    std::vector<int> orders;
    for (BoardItemTween* tile : flying) orders.push_back(tile->text->sortingOrder);

    s.Advance(0.43);  // the last letter nears its peak, 0.24 + 0.2 s in
    EXPECT_GT(last->node().localScale().x, 1.3f);
    EXPECT_LE(last->node().localScale().x, 1.5f + 1e-4f);
    s.Advance(0.44);  // 0.87 s: on its tile, settling to the board's tile size
    EXPECT_LT(last->node().localScale().x, 1.5f * boardScale);
    EXPECT_GE(last->node().localScale().x, boardScale - 1e-3f);
    EXPECT_NEAR((last->node().position() - Tile("STAR", 3)->node().position()).Length(), 0.0f, 1e-3f);
    s.Advance(0.1);
    EXPECT_TRUE(s.rig.scene().boardItemTweens.empty());
    EXPECT_EQ(Tile("STAR", 3)->GetState(), LetterState::Revealed);

    // Pooled again, a letter is back at its own drawing order.
    BoardItemTween* reused =
        s.engine.pool().Get(BoardItemTween::Template(), {}, &s.engine.scene().root())->GetComponent<BoardItemTween>();
    for (size_t i = 0; i < orders.size(); ++i)
        EXPECT_EQ(orders[i] - reused->text->sortingOrder, 3000 - 10 * static_cast<int>(i)) << i;
}

TEST_F(Presentation, ANewExtraWordFliesToTheExtraWordsButton) {
    s.Swipe("TSAR");
    ASSERT_EQ(s.rig.scene().wordTweens.size(), 1u);
    WordTween* word = s.rig.scene().wordTweens[0];
    EXPECT_EQ(word->text->text, "TSAR");
    EXPECT_NEAR((word->node().position() - s.screen.wheel->selectionText->node().position()).Length(), 0.0f, 0.05f);
    s.Advance(0.19);
    EXPECT_GT(word->node().localScale().x, 1.05f) << "swells to 1.1 first";
    const Vector3 button = s.screen.gameUI->OtherWordsButtonAnchor->position();
    s.Advance(0.39);  // 0.58 s: nearly there, shrunk
    EXPECT_LT((word->node().position() - button).Length(), 0.2f);
    EXPECT_LT(word->node().localScale().x, 0.6f);
    s.Advance(0.1);
    EXPECT_TRUE(s.rig.scene().wordTweens.empty());
}

TEST_F(Presentation, TheLastLandingClearsTheStageWithConfettiAndTheSuccessSound) {
    s.Swipe("RAT");
    s.Swipe("TAR");
    s.Advance(1.0);
    s.Swipe("STAR");
    s.Advance(0.96);  // the last of its letters has landed: the results step begins
    ASSERT_TRUE(s.rig.scene().boardItemTweens.empty());
    NewSounds();
    Node* confetti = s.engine.scene().root().Find("Confetti");
    ASSERT_NE(confetti, nullptr);
    EXPECT_TRUE(confetti->activeSelf());
    EXPECT_NEAR((confetti->position() - Vector3{0, 1.5f, 0}).Length(), 0.0f, 1e-4f);
    EXPECT_TRUE(confetti->GetComponent<ParticleEmitter>()->isEmitting());
    s.Advance(0.15);
    EXPECT_EQ(NewSounds(), std::vector<std::string>{"success"});
    EXPECT_TRUE(s.screen.gameContainer->activeSelf());
    s.Advance(1.4);  // 1.55 s: the board has shrunk away and the results are up
    EXPECT_FALSE(s.screen.gameContainer->activeSelf());
    EXPECT_TRUE(s.screen.resultsUI->node().activeSelf());
    EXPECT_FALSE(s.screen.gameUI->node().activeSelf()) << "the top bar has slid away";
    s.Advance(1.5);  // 3.05 s: no more confetti, the last pieces still falling
    EXPECT_FALSE(confetti->GetComponent<ParticleEmitter>()->isEmitting());
    EXPECT_EQ(s.engine.pool().freeCount(s.screen.confetti), 0u);
    s.Advance(1.0);
    EXPECT_EQ(s.engine.pool().freeCount(s.screen.confetti), 1u);
}

TEST_F(Presentation, ShuffleButtonShufflesUnlessTheFingerIsOnTheWheel) {
    LetterSwipeHandler* first = s.screen.wheel->GetHandlers()[0];
    s.engine.input().PointerDown(s.ScreenOf(first));
    s.engine.Step(Engine::kFixedStep);
    NewSounds();
    s.screen.gameUI->ShuffleButton->Click();
    EXPECT_TRUE(NewSounds().empty());
    EXPECT_TRUE(s.screen.wheel->shuffleSequences.empty());
    s.engine.input().PointerUp(s.ScreenOf(first));
    s.engine.Step(Engine::kFixedStep);

    s.screen.gameUI->ShuffleButton->Click();
    EXPECT_EQ(NewSounds(), std::vector<std::string>{"shuffle"});
    EXPECT_EQ(s.screen.wheel->shuffleSequences.size(), s.screen.wheel->GetHandlers().size());
    EXPECT_TRUE(s.screen.wheel->actionsLocked);
}

TEST(WheelPanel, GrowsInWithItsLettersAndFadesAwayAtFullSize) {
    ScreenRig s;
    s.Start(GameMode::Progress, 11);  // a set with its own panel colour
    SwipeArea& panel = *s.screen.swipeArea;
    const Color colour = ChapterManager::Instance->GetLevelSet(GameMode::Progress, 11).swipeAreaBgColor;
    Node& wheel = s.screen.wheel->node();
    LetterSwipeHandler* letter = s.screen.wheel->GetHandlers()[0];
    EXPECT_LT(wheel.localScale().x, 0.4f) << "one frame into the grow";
    EXPECT_LT(letter->text->color.a, 0.2f);
    EXPECT_LT(panel.background->color.a, 0.2f);
    s.Advance(0.3);
    EXPECT_FLOAT_EQ(wheel.localScale().x, 1.0f);
    EXPECT_FLOAT_EQ(letter->text->color.a, 1.0f);
    EXPECT_EQ(panel.background->color, colour);

    int hidden = 0;
    panel.AnimateHide([&] { ++hidden; });
    s.Advance(0.1);
    EXPECT_FLOAT_EQ(wheel.localScale().x, 1.0f) << "it fades at full size";
    EXPECT_GT(letter->text->color.a, 0.0f);
    EXPECT_LT(letter->text->color.a, 1.0f);
    s.Advance(0.2);
    EXPECT_EQ(hidden, 1);
    EXPECT_FALSE(panel.node().activeSelf());
    EXPECT_FLOAT_EQ(letter->text->color.a, 0.0f);
}

}  // namespace
}  // namespace lexiloop
