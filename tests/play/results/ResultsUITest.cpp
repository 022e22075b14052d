#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "core/data/DataManager.h"
#include "core/flow/ChapterManager.h"
#include "core/flow/GameConfig.h"
#include "features/dailypuzzle/DailyPuzzleManager.h"
#include "platform/audio/NullAudio.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "play/ScreenRig.h"
#include "play/results/LevelSetCaption.h"
#include "services/analytics/AchievementIds.h"
#include "shell/background/MaterialReferences.h"
#include "shell/rewards/RewardsController.h"

namespace lexiloop {
namespace {

using testing::ScreenRig;

// The results of progress level `completed` as the completion commits them (fixture set 1-10 pays
// 50 coins and a hint), with the model on the play screen's level 1.
struct ProgressResults {
    // The defaults suit tests that don't care about wisdom. `s` is a member, so its game exists
    // before this body runs and `changeCatalogue` can reach ChapterManager::Instance.
    explicit ProgressResults(int completed, int wisdomBefore = 0, int wisdomEarned = 2,
                             const std::function<void()>& changeCatalogue = {}) {
        // The catalogue has to change before GetLevelSet below reads it, since the set found there
        // decides whether a reward commit is made.
        if (changeCatalogue) changeCatalogue();
        s.StartAndShow(GameMode::Progress, 1);
        s.rig.SetInventory(InventoryType::Level, completed);
        s.rig.SetInventory(InventoryType::Wisdom, wisdomBefore);
        DataManager& data = s.rig.data();
        commits = std::make_shared<LevelCompleteCommits>();
        commits->levelCommit = data.CommitToInventory(InventoryData(InventoryType::Level, 1));
        commits->wisdomCommit = data.CommitToInventory(InventoryData(InventoryType::Wisdom, wisdomEarned));
        const LevelSetData set = ChapterManager::Instance->GetLevelSet(GameMode::Progress, completed);
        // Only the last level of a set carries rewards: in the set 1-10, completing 10 makes this
        // commit, while completing 7 leaves it null.
        if (completed == set.endLevelNo) {
            commits->levelSetRewardsCommit = data.CommitToInventory(std::make_shared<InventoryDataList>(set.rewards));
        }
        // Showing starts inside the constructor, so a test's clock begins at zero right after it.
        // The callback holds `this`, so the object must stay where it was built.
        ui().AnimateShow(commits, nullptr, [this] { ++completions; });
    }
    ResultsUI& ui() { return *s.screen.resultsUI; }

    ScreenRig s;
    std::shared_ptr<LevelCompleteCommits> commits;
    int completions = 0;
};

// Counts over the whole list of played clips, so a result of 1 means once in the test so far, not
// once since the last check. The reference cast throws if the platform's audio is not a NullAudio.
int Played(ScreenRig& s, const std::string& clip) {
    const auto& played = dynamic_cast<const NullAudio&>(*s.rig.game.platform().audio).PlayedEffects();
    return static_cast<int>(std::count(played.begin(), played.end(), clip));
}

// A set of levels `from`..`to` paying 100 coins, added to the fixture catalogue.
void AddLevelSet(int from, int to) {
    LevelSetData set;
    // Both ends belong to the set: from 11 to 20 gives 20 - 11 + 1 = 10 levels.
    set.levelCount = to - from + 1;
    set.startLevelNo = from;
    set.endLevelNo = to;
    set.rewards = {InventoryData(InventoryType::Coin, 100)};
    ChapterData chapter;
    chapter.startLevelNo = from;
    chapter.endLevelNo = to;
    chapter.levelSets = {set};
    ChapterManager::Instance->chapterCollection.chapters.push_back(chapter);
}

TEST(ResultsUI, ProgressBarAndLevelsLeftFollowThePlaceInTheSet) {
    struct Case {
        int completed;
        float barFrom, barTo;
        const char* levelsLeft;
        const char* play;
        int giftBox;  // the set's background id 2 or 3, of five pictures
    };
    // The bar runs from the levels finished before this one to the levels finished with it, over
    // the set's size. Level 7 of 1-10 goes from 6/10 to 7/10. Level 11 opens the 20-level set
    // 11-30, so it goes from 0 to 1/20 and leaves 30 - 11 = 19.
    const Case cases[] = {
        {7, 0.6f, 0.7f, "3 LEVELS LEFT!", "LEVEL 8", 2},
        {9, 0.8f, 0.9f, "1 LEVEL LEFT!", "LEVEL 10", 2},
        {11, 0.0f, 0.05f, "19 LEVELS LEFT!", "LEVEL 12", 3},
    };
    for (const Case& c : cases) {
        ProgressResults r(c.completed);
        EXPECT_EQ(r.ui().giftboxSpriteIndex, c.giftBox) << c.completed;
        EXPECT_FLOAT_EQ(r.ui().rewardSlider->value(), c.barFrom) << c.completed;
        EXPECT_EQ(r.ui().progressInfoText->text, c.levelsLeft) << c.completed;
        EXPECT_EQ(r.ui().playButtonText->text, c.play) << c.completed;
        EXPECT_FALSE(r.ui().playButton->IsInteractable());
        EXPECT_EQ(r.ui().sliderFillImage->material,
                  MaterialReferences::Instance->GetMaterial(MaterialRefTypes::SliderGradientLevelSet));
        // The clock stands at 1.7 s, when the bar is still short of its target, then at 2.0 s,
        // when it has arrived, and at 2.8 s, past the play button's pop.
        r.s.Advance(1.7);
        EXPECT_LT(r.ui().rewardSlider->value(), c.barTo) << "the bar moves at 1.6 s";
        r.s.Advance(0.3);
        EXPECT_FLOAT_EQ(r.ui().rewardSlider->value(), c.barTo) << c.completed;
        EXPECT_EQ(r.completions, 0);
        r.s.Advance(0.8);
        EXPECT_EQ(r.completions, 1) << "the play button pops at 2.4 s";
        EXPECT_TRUE(r.ui().playButton->IsInteractable());
        // No set ended, so the claim button stays shrunk to nothing and play is the way on.
        EXPECT_FALSE(r.ui().rewardClaimButtonRT->localScale().x > 0);
        r.ui().playButton->Click();
        EXPECT_FALSE(r.s.rig.Logged("Funnel_NextButtonClick" + std::to_string(c.completed))) << "only up to level 5";
    }
}

TEST(ResultsUI, LastLevelOfASetFillsTheBarThenClaimsTheRewardAndStartsTheNextSet) {
    // Level 10 closes the set 1-10, so the reward commit is present and the claim button takes the
    // place of the play button.
    ProgressResults r(10);
    EXPECT_FALSE(r.ui().progressInfoTextRT->activeSelf());
    EXPECT_EQ(r.ui().rewardsController->items.size(), 2u);
    // The box travels to the middle and grows there, so its resting place is kept to check that it
    // is put back once it has shrunk away.
    const Vector2 boxAt = r.ui().rewardBoxRT->rectTransform()->anchoredPosition;
    r.s.Advance(2.0);
    EXPECT_FLOAT_EQ(r.ui().rewardSlider->value(), 1.0f);
    r.s.Advance(0.35);  // the bar gives way to the gift box, grown in the middle
    EXPECT_FLOAT_EQ(r.ui().rewardSliderRT->localScale().x, 0.0f);
    EXPECT_NEAR(r.ui().rewardBoxRT->localScale().x, 1.8f, 1e-4f);
    EXPECT_NEAR(r.ui().rewardBoxRT->rectTransform()->anchoredPosition.x, 0.0f, 1e-3f);
    EXPECT_EQ(Played(r.s, "reward"), 0);
    r.s.Advance(0.8);  // 3.15 s: the box has made way for the reward row
    EXPECT_EQ(Played(r.s, "reward"), 1);
    EXPECT_FLOAT_EQ(r.ui().rewardBoxRT->localScale().x, 0.0f);
    EXPECT_EQ(r.ui().rewardBoxRT->rectTransform()->anchoredPosition, boxAt);
    EXPECT_NEAR(r.ui().rewardsControllerRT->localScale().x, 1.0f, 1e-4f);
    EXPECT_EQ(r.completions, 0) << "the claim button pops at 3.6 s";
    // This brings the clock to 4.0 s, past the claim button's pop at 3.6 s.
    r.s.Advance(0.85);
    ASSERT_EQ(r.completions, 1);
    EXPECT_TRUE(r.ui().rewardClaimButton->IsInteractable());
    EXPECT_FALSE(r.ui().playButton->IsInteractable());

    // Read before the click, because the payment comes during the coin flight and not when the
    // button is pressed.
    const int coins = r.s.rig.data().GetInventoryValue(InventoryType::Coin);
    r.ui().rewardClaimButton->Click();
    r.s.Advance(1.5);
    EXPECT_EQ(r.s.rig.data().GetInventoryValue(InventoryType::Coin), coins + 50) << "paid as the first coin lands";
    EXPECT_TRUE(r.ui().node().activeSelf());
    r.s.Advance(1.1);  // 2.6 s after the claim: hidden, the background slides to the next set's
    EXPECT_FALSE(r.ui().node().activeSelf());
    EXPECT_EQ(Played(r.s, "bgTransition"), 1);
    EXPECT_EQ(r.s.rig.model().levelNo, 1) << "the next level waits for the background";
    r.s.Advance(2.9);
    ASSERT_NE(r.s.rig.flow().GetLevelModel(), nullptr);
    EXPECT_EQ(r.s.rig.model().levelNo, 11);
}

TEST(ResultsUI, ClaimingTheSetEndingAtLevel25HandsOverToTheRatingPopup) {
    // Splits the fixture's 11-30 set in two, 11-25 and 26-30, so that level 25 ends a set and
    // another one still follows.
    ProgressResults r(25, 0, 2, [] {
        auto& sets = ChapterManager::Instance->chapterCollection.chapters[0].levelSets;
        // Copied before sets[1] is shortened, so the new set keeps the old end level and the other
        // fields.
        LevelSetData next = sets[1];
        sets[1].endLevelNo = 25;
        sets[1].levelCount = 15;
        next.startLevelNo = 26;
        next.levelCount = 5;
        sets.insert(sets.begin() + 2, next);
    });
    std::function<void()> closeRatePopup;
    // Stands in for the real popup and keeps its close callback, which lets the test decide how
    // long the popup stays up.
    r.ui().showRatePopup = [&](std::function<void()> onClosed) { closeRatePopup = std::move(onClosed); };
    r.s.Advance(4.0);
    ASSERT_TRUE(r.ui().rewardClaimButton->IsInteractable());
    r.ui().rewardClaimButton->Click();
    r.s.Advance(2.6);
    // An empty function here means the popup was not requested, and calling it further down would
    // throw.
    ASSERT_TRUE(closeRatePopup);
    EXPECT_TRUE(r.s.rig.Logged("RatePopupShown"));
    r.s.Advance(3.0);
    EXPECT_EQ(Played(r.s, "bgTransition"), 0) << "nothing goes on while the popup is up";
    // No time passes between closing and the next check, so the transition has to start within the
    // callback itself.
    closeRatePopup();
    EXPECT_EQ(Played(r.s, "bgTransition"), 1);
}

TEST(ResultsUI, ClaimingTheLastSetGoesBackToTheIntroAfterTheGamesEndHasItsMoment) {
    ProgressResults r(GameConfig::MAX_LEVEL, 0, 2, [] { AddLevelSet(GameConfig::MAX_LEVEL - 9, GameConfig::MAX_LEVEL); });
    ASSERT_TRUE(r.commits->levelSetRewardsCommit);
    EXPECT_EQ(r.ui().progressInfoText->text, "") << "no set follows";
    r.s.Advance(4.0);
    ASSERT_TRUE(r.ui().rewardClaimButton->IsInteractable());
    DataManager& data = r.s.rig.data();
    const int coins = data.GetInventoryValue(InventoryType::Coin);
    r.ui().rewardClaimButton->Click();
    r.s.Advance(2.6);
    EXPECT_EQ(data.GetInventoryValue(InventoryType::Coin), coins + 100);
    EXPECT_EQ(Played(r.s, "bgTransition"), 0);
    EXPECT_NE(r.s.State(), GameState::Intro) << "the end of the game is shown first";
    r.s.Advance(0.5);
    EXPECT_TRUE(r.ui().levelSetCaption->IsShown());
    r.s.Advance(LevelSetCaption::FINALE_SECONDS);
    EXPECT_EQ(r.s.State(), GameState::Intro);
    EXPECT_EQ(r.s.rig.model().levelNo, 1) << "no level started";
}

TEST(ResultsUI, PlayAfterTheLastLevelGoesBackToTheIntroAfterTheGamesEndHasItsMoment) {
    ProgressResults r(GameConfig::MAX_LEVEL);
    r.s.Advance(3.0);
    ASSERT_TRUE(r.ui().playButton->IsInteractable());
    r.ui().playButton->Click();
    r.s.Advance(1.0);
    EXPECT_TRUE(r.ui().levelSetCaption->IsShown());
    EXPECT_NE(r.s.State(), GameState::Intro);
    r.s.Advance(LevelSetCaption::FINALE_SECONDS);
    EXPECT_EQ(r.s.State(), GameState::Intro);
    EXPECT_EQ(r.s.rig.model().levelNo, 1) << "no level started";
}

TEST(ResultsUI, WisdomAchievementsAreReportedInAChain) {
    using A = AchievementIds;
    // Wisdom goes from 480 to 510, which passes 500 but not 5000. The 50 mark was passed long
    // before and is still reported, and no time has to pass for it.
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
    // TAC has been swiped by now, but its coin is still to come: the total is one higher once the
    // results are up.
    const int coins = s.rig.data().GetInventoryValue(InventoryType::Coin);
    s.Swipe("CAT");
    s.Swipe("ACT");
    s.Advance(3.0);
    ASSERT_TRUE(s.screen.resultsUI->node().activeSelf());
    EXPECT_EQ(s.screen.resultsUI->titleText->text, "DAILY PUZZLE COMPLETE");
    // Any picture but the one of the player's level set (level 1: background 2).
    const int others[] = {0, 1, 3, 4};
    // The remainder picks from the four allowed pictures: a daily level of 6 gives 6 % 4 = 2,
    // which is picture 3.
    EXPECT_EQ(s.screen.resultsUI->giftboxSpriteIndex, others[DailyPuzzleManager::Instance->GetDailyPuzzleLevel() % 4]);
    EXPECT_EQ(s.rig.data().GetInventoryValue(InventoryType::Coin), coins + 1) << "the extra word's coin";
    s.Advance(3.0);
    ASSERT_EQ(s.State(), GameState::Results);
    const auto rewards = s.rig.scene().dailyPuzzleCompleteCommits->rewardsCommit->GetInventoryDataList();
    int rewardCoins = 0;
    // Sums the coin entries, so the expected payment holds even if the rewards list coins more
    // than once.
    for (const auto& item : *rewards) rewardCoins += item.type == InventoryType::Coin ? item.amount : 0;

    // With no coins among the rewards, the payment checks below would pass without proving
    // anything.
    ASSERT_GT(rewardCoins, 0);
    s.screen.resultsUI->returnButton->Click();
    s.Advance(1.2);  // no icon lands before 1.25 s
    EXPECT_EQ(s.rig.data().GetInventoryValue(InventoryType::Coin), coins + 1);
    s.Advance(0.25);  // all have left by 0.15 s, so the first has landed
    EXPECT_EQ(s.rig.data().GetInventoryValue(InventoryType::Coin), coins + 1 + rewardCoins);
    s.Advance(0.25);  // 1.7 s: the first whole flight ends by 1.4 s, the intro follows 0.5 s later
    EXPECT_EQ(s.State(), GameState::Results);
    // 1.95 s after the click, just past 1.4 + 0.5 = 1.9 s.
    s.Advance(0.25);
    EXPECT_EQ(s.State(), GameState::Intro);
    s.Advance(2.0);
    EXPECT_EQ(s.rig.data().GetInventoryValue(InventoryType::Coin), coins + 1 + rewardCoins) << "paid once";
}

TEST(ResultsUI, RepeatResultsShowNoBarNoBoxNoRewardsAndReturnAtOnce) {
    ScreenRig s;
    // Puts the player at level 5, so level 1 is one already passed and is played again.
    s.rig.SetInventory(InventoryType::Level, 5);
    s.StartAndShow(GameMode::Repeat, 1);
    const int coins = s.rig.data().GetInventoryValue(InventoryType::Coin);
    s.Swipe("ART");
    for (const char* word : {"STAR", "RAT", "TAR"}) s.Swipe(word);
    s.Advance(4.0);
    ResultsUI& ui = *s.screen.resultsUI;
    ASSERT_EQ(s.State(), GameState::Results);
    EXPECT_EQ(ui.titleText->text, "LEVEL 1 COMPLETE");
    EXPECT_EQ(ui.giftboxSpriteIndex, 2) << "the picture of the player's own level set";
    EXPECT_FLOAT_EQ(ui.rewardSliderRT->localScale().x, 0.0f);
    EXPECT_FLOAT_EQ(ui.rewardBoxRT->localScale().x, 0.0f);
    EXPECT_TRUE(ui.rewardsController->items.empty());
    // With no rewards to fly, the intro is expected straight from the click, without any Advance.
    ui.returnButton->Click();
    EXPECT_EQ(s.State(), GameState::Intro);
    EXPECT_EQ(s.rig.data().GetInventoryValue(InventoryType::Coin), coins);
}

}  // namespace
}  // namespace lexiloop
