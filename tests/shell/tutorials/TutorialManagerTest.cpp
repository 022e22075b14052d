/*
 * Drives the game's own tutorial manager with its callbacks replaced by lambdas that write each
 * call into one list, so the tests can compare what was called and in which order. A start goes
 * through StartedAt, which sets level and completion flags, runs CheckStartTutorial and reads the
 * answer from that list. The tests then complete the tutorial and look at the stored flags, the
 * number of saves and the logged events.
 */
#include "shell/tutorials/TutorialManager.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "support/FeatureGame.h"

namespace lexiloop {
namespace {

class TutorialManagerTest : public ::testing::Test {
protected:
    // The game's own manager with its presentation swapped for a record of the calls; how the
    // running game wires it is played in TutorialRecordsTest.
    TutorialManagerTest() {
        TutorialManager& t = tutorials;
        t.lockWheelActions = [this] { calls.push_back("lock"); };
        t.unlockWheelActions = [this] { calls.push_back("unlock"); };
        t.showOverlay = [this](TutorialType type) { calls.push_back("show " + ToString(type)); };
        t.hideOverlay = [this](TutorialType type) { calls.push_back("hide " + ToString(type)); };
        t.playSound = [this](std::string_view clip) { calls.push_back("sound " + std::string(clip)); };
        t.selectionStarted = [this] { calls.push_back("selection started"); };
        t.selectionEnded = [this] { calls.push_back("selection ended"); };
        // Left empty on purpose of the setup here: the manager has to start tutorials without this
        // callback being set.
        t.canShow = nullptr;
    }
    // Starts afresh at the given level and returns the tutorial that was shown, or nullopt if none
    // was. The calls of that start stay in the list for the caller to compare.
    std::optional<TutorialType> StartedAt(int level) {
        world.SetLevel(level);
        calls.clear();
        // A tutorial left running by an earlier call is completed first. That marks it as done, so
        // the flags are written back only afterwards, and the list is cleared once more to drop
        // the unlock, hide and sound entries.
        if (auto active = tutorials.ActiveTutorial()) tutorials.CompleteTutorial(*active);
        *world.game.dataManager->GetTutorialData() = flags;
        calls.clear();
        tutorials.CheckStartTutorial();
        // The answer comes from the recorded "show" entry and not from the manager's own state,
        // which the level test checks separately.
        for (const std::string& call : calls)
            for (auto type : {TutorialType::Swipe, TutorialType::Hint, TutorialType::Dart, TutorialType::MultipleHint})
                if (call == "show " + ToString(type)) return type;
        return std::nullopt;
    }

    testing::FeatureGame world;
    // Bound to the manager inside world, so world must stay declared above it: members are
    // initialised in the order of their declaration.
    TutorialManager& tutorials = *world.game.tutorialManager;
    TutorialData flags;  // what the player has completed before each start
    std::vector<std::string> calls;
};

// The levels next to a start are tried as well, such as 19 and 21 around 20, so a check for "at
// least" that level would fail.
TEST_F(TutorialManagerTest, EachTutorialStartsOnlyAtItsExactLevel) {
    struct Case {
        int level;
        std::optional<TutorialType> expected;
    } cases[] = {
        {1, TutorialType::Swipe}, {2, TutorialType::Hint}, {3, std::nullopt}, {19, std::nullopt},
        {20, TutorialType::Dart}, {21, std::nullopt},      {47, std::nullopt}, {48, TutorialType::MultipleHint},
        {49, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        EXPECT_EQ(StartedAt(c.level), c.expected);
        EXPECT_EQ(tutorials.IsTutorialActive(), c.expected.has_value());
    }
}

TEST_F(TutorialManagerTest, CompletedTutorialNeverStartsAgain) {
    // Only the hint flag is set, so level 2 stays quiet while level 1 still starts its own
    // tutorial.
    flags.hint = true;
    EXPECT_EQ(StartedAt(2), std::nullopt);
    EXPECT_EQ(StartedAt(1), TutorialType::Swipe);
}

TEST_F(TutorialManagerTest, BoosterTutorialLocksTheWheelUntilCompletedAndIsRecorded) {
    ASSERT_EQ(StartedAt(20), TutorialType::Dart);
    EXPECT_EQ(calls, (std::vector<std::string>{"lock", "show Dart", "sound popupOpen"}));
    // Read after the start, so the one extra save expected below belongs to the completion alone.
    const int saves = world.game.dataManager->saveCount;
    calls.clear();
    tutorials.CompleteTutorial(TutorialType::Dart);
    EXPECT_EQ(calls, (std::vector<std::string>{"unlock", "hide Dart", "sound popupClose"}));
    EXPECT_FALSE(tutorials.IsTutorialActive());
    EXPECT_TRUE(tutorials.IsTutorialComplete(TutorialType::Dart));
    EXPECT_FALSE(tutorials.IsTutorialComplete(TutorialType::Hint));
    EXPECT_EQ(world.game.dataManager->saveCount, saves + 1);
    // Start and completion are each logged twice, by the plain name and with the Funnel_ prefix,
    // in that order.
    EXPECT_EQ(world.LoggedNames(), (std::vector<std::string>{"TutorialStartDart", "Funnel_TutorialStartDart",
                                                             "TutorialCompleteDart", "Funnel_TutorialCompleteDart"}));
    for (const auto& e : world.Events()) EXPECT_EQ(e.parameters.begin().key(), "playerId");  // only the standard ones
}

TEST_F(TutorialManagerTest, SwipeTutorialLeavesTheWheelFreeAndFollowsTheSwipes) {
    ASSERT_EQ(StartedAt(1), TutorialType::Swipe);
    EXPECT_EQ(calls, (std::vector<std::string>{"show Swipe", "sound popupOpen"}));
    calls.clear();
    tutorials.OnSelectionStarted();
    tutorials.OnSelectionEnded();
    tutorials.CompleteTutorial(TutorialType::Swipe);
    tutorials.OnSelectionStarted();  // no tutorial any more: not forwarded
    // Unlock is called on completion even though this tutorial did not lock the wheel, so whatever
    // handles it must accept an unlock without a lock before it.
    EXPECT_EQ(calls, (std::vector<std::string>{"selection started", "selection ended", "unlock", "hide Swipe",
                                               "sound popupClose"}));
    const TutorialData& stored = *world.game.dataManager->GetTutorialData();
    EXPECT_TRUE(stored.swipe);
    EXPECT_FALSE(stored.hint || stored.dart || stored.multipleHint);
}

TEST_F(TutorialManagerTest, UnknownTutorialTypeIsNeverComplete) {
    *world.game.dataManager->GetTutorialData() = TutorialData{true, true, true, true};
    // All four flags are set above, so the false answer can only come from 7 matching none of the
    // known types; the check after it shows that the flags do count for a real one.
    EXPECT_FALSE(tutorials.IsTutorialComplete(static_cast<TutorialType>(7)));
    EXPECT_TRUE(tutorials.IsTutorialComplete(TutorialType::MultipleHint));
}

}  // namespace
}  // namespace lexiloop
