#include <gtest/gtest.h>

#include <algorithm>

#include "core/data/DataManager.h"
#include "core/flow/ChapterManager.h"
#include "core/flow/GameConfig.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "play/ScreenRig.h"
#include "services/analytics/AchievementIds.h"
#include "shell/rewards/RewardsController.h"

namespace lexiloop {
namespace {

using testing::ScreenRig;

// The results of progress level `completed` as the completion commits them (fixture set 1-10 pays
// 50 coins and a hint), with the model on the play screen's level 1.
struct ProgressResults {
    explicit ProgressResults(int completed, int wisdomBefore = 0, int wisdomEarned = 2) {
        s.StartAndShow(GameMode::Progress, 1);
        s.rig.SetInventory(InventoryType::Level, completed);
        s.rig.SetInventory(InventoryType::Wisdom, wisdomBefore);
        DataManager& data = s.rig.data();
        commits = std::make_shared<LevelCompleteCommits>();
        commits->levelCommit = data.CommitToInventory(InventoryData(InventoryType::Level, 1));
        commits->wisdomCommit = data.CommitToInventory(InventoryData(InventoryType::Wisdom, wisdomEarned));
        const LevelSetData set = ChapterManager::Instance->GetLevelSet(GameMode::Progress, completed);
        if (completed == set.endLevelNo) {
            commits->levelSetRewardsCommit = data.CommitToInventory(std::make_shared<InventoryDataList>(set.rewards));
        }
        ui().AnimateShow(commits, nullptr, [this] { ++completions; });
    }
    ResultsUI& ui() { return *s.screen.resultsUI; }

    ScreenRig s;
    std::shared_ptr<LevelCompleteCommits> commits;
    int completions = 0;
};

TEST(ResultsUI, ProgressBarAndLevelsLeftFollowThePlaceInTheSet) {
    struct Case {
        int completed;
        float barFrom, barTo;
        const char* levelsLeft;
        const char* play;
    };
    const Case cases[] = {
        {7, 0.6f, 0.7f, "3 LEVELS LEFT!", "LEVEL 8"},
        {9, 0.8f, 0.9f, "1 LEVEL LEFT!", "LEVEL 10"},
        {11, 0.0f, 0.05f, "19 LEVELS LEFT!", "LEVEL 12"},
    };
    for (const Case& c : cases) {
        ProgressResults r(c.completed);
        EXPECT_FLOAT_EQ(r.ui().rewardSlider->value(), c.barFrom) << c.completed;
        EXPECT_EQ(r.ui().progressInfoText->text, c.levelsLeft) << c.completed;
        EXPECT_EQ(r.ui().playButtonText->text, c.play) << c.completed;
        EXPECT_FALSE(r.ui().playButton->IsInteractable());
        r.s.Advance(1.7);
        EXPECT_LT(r.ui().rewardSlider->value(), c.barTo) << "the bar moves at 1.6 s";
        r.s.Advance(0.3);
        EXPECT_FLOAT_EQ(r.ui().rewardSlider->value(), c.barTo) << c.completed;
        EXPECT_EQ(r.completions, 0);
        r.s.Advance(0.8);
        EXPECT_EQ(r.completions, 1) << "the play button pops at 2.4 s";
        EXPECT_TRUE(r.ui().playButton->IsInteractable());
        EXPECT_FALSE(r.ui().rewardClaimButtonRT->localScale().x > 0);
    }
}

TEST(ResultsUI, LastLevelOfASetFillsTheBarThenClaimsTheRewardAndStartsTheNextSet) {
    ProgressResults r(10);
    EXPECT_FALSE(r.ui().progressInfoTextRT->activeSelf());
    EXPECT_EQ(r.ui().rewardsController->items.size(), 2u);
    r.s.Advance(2.0);
    EXPECT_FLOAT_EQ(r.ui().rewardSlider->value(), 1.0f);
    r.s.Advance(2.0);
    ASSERT_EQ(r.completions, 1);
    EXPECT_TRUE(r.ui().rewardClaimButton->IsInteractable());
    EXPECT_FALSE(r.ui().playButton->IsInteractable());

    const int coins = r.s.rig.data().GetInventoryValue(InventoryType::Coin);
    r.ui().rewardClaimButton->Click();
    r.s.Advance(1.5);
    EXPECT_EQ(r.s.rig.data().GetInventoryValue(InventoryType::Coin), coins + 50) << "paid as the first coin lands";
    EXPECT_TRUE(r.ui().node().activeSelf());
    r.s.Advance(4.0);
    EXPECT_FALSE(r.ui().node().activeSelf());
    ASSERT_NE(r.s.rig.flow().GetLevelModel(), nullptr);
    EXPECT_EQ(r.s.rig.model().levelNo, 11);
}

TEST(ResultsUI, PlayAfterTheLastLevelGoesBackToTheIntro) {
    ProgressResults r(GameConfig::MAX_LEVEL);
    r.s.Advance(3.0);
    ASSERT_TRUE(r.ui().playButton->IsInteractable());
    r.ui().playButton->Click();
    EXPECT_EQ(r.s.State(), GameState::Intro);
    EXPECT_EQ(r.s.rig.model().levelNo, 1) << "no level started";
}

TEST(ResultsUI, WisdomAchievementsAreReportedInAChain) {
    using A = AchievementIds;
    ProgressResults r(7, 480, 30);
    const auto ids = r.s.rig.Achievements();
    const auto has = [&](const char* id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); };
    EXPECT_TRUE(has(A::achievement_reach_50_wisdom));
    EXPECT_TRUE(has(A::achievement_reach_500_wisdom));
    EXPECT_FALSE(has(A::achievement_reach_5000_wisdom));
}

TEST(ResultsUI, DailyResultsPayExtraWordsAtOnceAndTheRewardsOnTheFirstLanding) {
    ScreenRig s;
    s.StartAndShow(GameMode::Daily, 3);
    s.Swipe("TAC");
    s.Advance(1.0);
    const int coins = s.rig.data().GetInventoryValue(InventoryType::Coin);
    s.Swipe("CAT");
    s.Swipe("ACT");
    s.Advance(3.0);
    ASSERT_TRUE(s.screen.resultsUI->node().activeSelf());
    EXPECT_EQ(s.screen.resultsUI->titleText->text, "DAILY PUZZLE\nCOMPLETE");
    EXPECT_EQ(s.rig.data().GetInventoryValue(InventoryType::Coin), coins + 1) << "the extra word's coin";
    s.Advance(3.0);
    ASSERT_EQ(s.State(), GameState::Results);
    const auto rewards = s.rig.scene().dailyPuzzleCompleteCommits->rewardsCommit->GetInventoryDataList();
    int rewardCoins = 0;
    for (const auto& item : *rewards) rewardCoins += item.type == InventoryType::Coin ? item.amount : 0;

    s.screen.resultsUI->returnButton->Click();
    s.Advance(3.0);
    EXPECT_EQ(s.rig.data().GetInventoryValue(InventoryType::Coin), coins + 1 + rewardCoins);
    EXPECT_EQ(s.State(), GameState::Intro);
}

TEST(ResultsUI, RepeatResultsShowNoBarNoBoxNoRewardsAndReturnAtOnce) {
    ScreenRig s;
    s.rig.SetInventory(InventoryType::Level, 5);
    s.StartAndShow(GameMode::Repeat, 1);
    const int coins = s.rig.data().GetInventoryValue(InventoryType::Coin);
    s.Swipe("ART");
    for (const char* word : {"STAR", "RAT", "TAR"}) s.Swipe(word);
    s.Advance(4.0);
    ResultsUI& ui = *s.screen.resultsUI;
    ASSERT_EQ(s.State(), GameState::Results);
    EXPECT_EQ(ui.titleText->text, "LEVEL 1\nCOMPLETE");
    EXPECT_FLOAT_EQ(ui.rewardSliderRT->localScale().x, 0.0f);
    EXPECT_FLOAT_EQ(ui.rewardBoxRT->localScale().x, 0.0f);
    EXPECT_TRUE(ui.rewardsController->items.empty());
    ui.returnButton->Click();
    EXPECT_EQ(s.State(), GameState::Intro);
    EXPECT_EQ(s.rig.data().GetInventoryValue(InventoryType::Coin), coins);
}

}  // namespace
}  // namespace lexiloop
