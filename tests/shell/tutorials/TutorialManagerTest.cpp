#include "shell/tutorials/TutorialManager.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "support/EconomyWorld.h"

namespace lexiloop {
namespace {

class TutorialManagerTest : public ::testing::Test {
protected:
    TutorialManagerTest() {
        TutorialManager& t = world.tutorials;
        t.lockWheelActions = [this] { calls.push_back("lock"); };
        t.unlockWheelActions = [this] { calls.push_back("unlock"); };
        t.showOverlay = [this](TutorialType type) { calls.push_back("show " + ToString(type)); };
        t.hideOverlay = [this](TutorialType type) { calls.push_back("hide " + ToString(type)); };
        t.playSound = [this](std::string_view clip) { calls.push_back("sound " + std::string(clip)); };
        t.selectionStarted = [this] { calls.push_back("selection started"); };
        t.selectionEnded = [this] { calls.push_back("selection ended"); };
    }
    std::optional<TutorialType> StartedAt(int level) {
        world.SetLevel(level);
        calls.clear();
        world.tutorials.isTutorialActive = false;
        world.tutorials.CheckStartTutorial();
        for (const std::string& call : calls)
            for (auto type : {TutorialType::Swipe, TutorialType::Hint, TutorialType::Dart, TutorialType::MultipleHint})
                if (call == "show " + ToString(type)) return type;
        return std::nullopt;
    }

    testing::EconomyWorld world;
    std::vector<std::string> calls;
};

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
        EXPECT_EQ(world.tutorials.IsTutorialActive(), c.expected.has_value());
    }
}

TEST_F(TutorialManagerTest, CompletedTutorialNeverStartsAgain) {
    world.data->GetTutorialData()->hint = true;
    EXPECT_EQ(StartedAt(2), std::nullopt);
    EXPECT_EQ(StartedAt(1), TutorialType::Swipe);
}

TEST_F(TutorialManagerTest, BoosterTutorialLocksTheWheelUntilCompletedAndIsRecorded) {
    ASSERT_EQ(StartedAt(20), TutorialType::Dart);
    EXPECT_EQ(calls, (std::vector<std::string>{"lock", "show Dart", "sound popupOpen"}));
    const int saves = world.saver->saves;
    calls.clear();
    world.tutorials.CompleteTutorial(TutorialType::Dart);
    EXPECT_EQ(calls, (std::vector<std::string>{"unlock", "hide Dart", "sound popupClose"}));
    EXPECT_FALSE(world.tutorials.IsTutorialActive());
    EXPECT_TRUE(world.tutorials.IsTutorialComplete(TutorialType::Dart));
    EXPECT_FALSE(world.tutorials.IsTutorialComplete(TutorialType::Hint));
    EXPECT_EQ(world.saver->saves, saves + 1);
    EXPECT_EQ(world.LoggedNames(), (std::vector<std::string>{"TutorialStartDart", "Funnel_TutorialStartDart",
                                                             "TutorialCompleteDart", "Funnel_TutorialCompleteDart"}));
    for (const auto& e : world.logs.events) EXPECT_EQ(e.parameters.at(0).name, "playerId");  // only the standard ones
}

TEST_F(TutorialManagerTest, SwipeTutorialLeavesTheWheelFreeAndFollowsTheSwipes) {
    ASSERT_EQ(StartedAt(1), TutorialType::Swipe);
    EXPECT_EQ(calls, (std::vector<std::string>{"show Swipe", "sound popupOpen"}));
    calls.clear();
    world.tutorials.OnSelectionStarted();
    world.tutorials.OnSelectionEnded();
    world.tutorials.CompleteTutorial(TutorialType::Swipe);
    world.tutorials.OnSelectionStarted();  // no tutorial any more: not forwarded
    EXPECT_EQ(calls, (std::vector<std::string>{"selection started", "selection ended", "unlock", "hide Swipe",
                                               "sound popupClose"}));
    const TutorialData& flags = *world.data->GetTutorialData();
    EXPECT_TRUE(flags.swipe);
    EXPECT_FALSE(flags.hint || flags.dart || flags.multipleHint);
}

TEST_F(TutorialManagerTest, UnknownTutorialTypeIsNeverComplete) {
    *world.data->GetTutorialData() = TutorialData{true, true, true, true};
    EXPECT_FALSE(world.tutorials.IsTutorialComplete(static_cast<TutorialType>(7)));
    EXPECT_TRUE(world.tutorials.IsTutorialComplete(TutorialType::MultipleHint));
}

}  // namespace
}  // namespace lexiloop
