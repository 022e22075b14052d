/*
 * Spells words into a whole game and checks what each kind of word does to the level, the
 * inventory, the quests, the logged events and the save. A test sets up inventory or overrides,
 * starts a level, then spells words, and reads the result both from the live model and from the
 * stored document. Coins, candies and flowers reach the displayed inventory later than the stored
 * one, so tests that look at the displayed amounts call LandFlights first. Setup has to come
 * before the level starts. Table tests build a new PlayRig for each case, so that progress from
 * one case cannot leak into the next.
 */
#include <gtest/gtest.h>

#include "core/data/WeeklyEventType.h"
#include "play/PlayRig.h"
#include "play/boosters/HintManager.h"
#include "services/notifications/NotificationManager.h"
#include "shell/tutorials/TutorialManager.h"
#include "platform/analytics/ISocialEvents.h"
#include "platform/assets/AssetLoader.h"

namespace lexiloop {
namespace {

using testing::PlayRig;

// Level 1 of the fixtures: STAR, RAT, TAR on the board; ARTS, TSAR, ART extra.
class WordEvaluation : public ::testing::Test {
protected:
    // ASSERT_NE returns only from the function it stands in, so a level that fails to load records
    // a failure here while the calling test carries on.
    void Start(GameMode mode, int levelNo) {
        rig.flow().StartLevel(mode, levelNo);
        ASSERT_NE(rig.flow().GetLevelModel(), nullptr);
    }
    void StartEvent(WeeklyEventType type) {
        auto event = rig.data().GetWeeklyEventData();
        event->eventType = type;
        event->isCompleted = false;
    }
    // The index follows the level's own word order, so on level 1 STAR is 0, RAT is 1 and TAR is
    // 2. It is not range checked.
    bool Found(int wordIndex) { return rig.model().words[wordIndex]->found; }

    PlayRig rig;
};

TEST_F(WordEvaluation, NewBoardWordRevealsItsCellsPaysWisdomAndSaves) {
    rig.SetInventory(InventoryType::Level, 60);  // quests count from level 50 on
    // Called after the level has been raised to 60 and before any word is spelled, so that the
    // quest is already counting when STAR comes.
    QuestManager::Instance->CheckNewQuests();
    Start(GameMode::Progress, 1);
    // The board holds STAR in capitals, so this also shows that case does not matter. The repeat
    // further down uses capitals and counts as the same word.
    rig.Spell({"star"});
    EXPECT_TRUE(Found(0));
    EXPECT_EQ(rig.model().wisdom, 1);
    for (const auto& cell : rig.model().words[0]->letters) EXPECT_EQ(cell->GetState(), LetterState::Revealed);
    // RAT shares the R and shows it as revealed, without being found.
    EXPECT_EQ(rig.model().words[1]->letters[0]->GetState(), LetterState::Revealed);
    EXPECT_FALSE(Found(1));
    // One word counts once, although RAT had a letter revealed along with it.
    EXPECT_EQ(rig.QuestProgress(QuestType::FindXWords), 1);

    // The test never asks for a save, so finding the word must itself have written the progress.
    const auto saved = rig.StoredDocument()["progressPlayData"];
    EXPECT_EQ(saved["levelId"], 101);
    EXPECT_EQ(saved["levelNo"], 1);
    EXPECT_EQ(saved["wisdom"], 1);
    // A revealed cell is stored as state 2. STAR takes cells 0 to 3, so cell 4 belongs to another
    // word and is still at 0.
    EXPECT_EQ(saved["letters"][0]["state"], 2);
    EXPECT_EQ(saved["letters"][0]["letter"], 'S');
    EXPECT_EQ(saved["letters"][4]["state"], 0);

    // Spelled again: nothing moves.
    const auto before = rig.StoredDocument().dump();
    // Comparing the whole document as text catches a change in any stored field, not just in the
    // ones named above.
    rig.Spell({"STAR"});
    EXPECT_EQ(rig.model().wisdom, 1);
    EXPECT_EQ(rig.QuestProgress(QuestType::FindXWords), 1);
    EXPECT_EQ(rig.StoredDocument().dump(), before);
}

TEST_F(WordEvaluation, NewBoardWordEndsTheSwipeTutorialAndEveryWordRestartsTheReminder) {
    Start(GameMode::Progress, 1);  // a new player's first level opens the swipe tutorial
    ASSERT_TRUE(TutorialManager::Instance->isTutorialActive);
    HintManager& hints = *HintManager::Instance;
    auto generation = hints.GetReminderGeneration();
    // NOPE is neither a board word nor an extra word. It still restarts the reminder, but the
    // tutorial waits for a real find.
    rig.Spell({"NOPE"});
    EXPECT_NE(hints.GetReminderGeneration(), generation);
    EXPECT_TRUE(TutorialManager::Instance->isTutorialActive);
    rig.Spell({"STAR"});
    EXPECT_FALSE(TutorialManager::Instance->isTutorialActive);
    // The finished tutorial is flagged in the live data and in the stored document, so it stays
    // finished after a restart.
    EXPECT_TRUE(rig.data().GetTutorialData()->swipe);
    EXPECT_TRUE(rig.StoredDocument()["tutorialData"]["swipe"].get<bool>());
    // Read again after STAR, so that the next change can only come from the repeated word and not
    // from the first find.
    generation = hints.GetReminderGeneration();
    rig.Spell({"STAR"});
    EXPECT_NE(hints.GetReminderGeneration(), generation);
    EXPECT_TRUE(hints.IsReminderCheckRunning());
    // These two complete the board. With nothing left to hint at, the reminder check stops, where
    // a repeated word only restarted it.
    rig.Spell({"RAT", "TAR"});
    EXPECT_FALSE(hints.IsReminderCheckRunning());
}

TEST_F(WordEvaluation, ProgressHelpReminderFollowsTheWordsStillMissing) {
    rig.SetInventory(InventoryType::Level, 10);
    Start(GameMode::Progress, 10);
    // Gives an empty string when no early reminder is pending, so a missing notification shows up
    // as a title mismatch and not as a crash.
    const auto earlyTitle = [&] {
        for (const auto& pending : rig.game.notificationService->Pending()) {
            if (pending.id == NotificationManager::ProgressHelpNotificationEarlyId) return pending.title;
        }
        return std::string();
    };
    // STAR and TAR are still missing after RAT, and the title names TAR. Once TAR is found as
    // well, only STAR is left to name, so the pending reminder must have been replaced.
    rig.Spell({"RAT"});
    EXPECT_EQ(earlyTitle(), "How about the word TAR?");
    rig.Spell({"TAR"});
    EXPECT_EQ(earlyTitle(), "How about the word STAR?");
}

TEST_F(WordEvaluation, LandedExtraWordCoinsSetTheReachQuestsFromTheDisplayedInventory) {
    // The goals of 100 lie well above the level of 60 and the wisdom of 7, so neither quest can be
    // reached and its progress stays readable as a plain number.
    rig.game.platform().assets->AddOverride(
        "QuestDefinitions.json",
        R"({"definitions":[{"id":1,"type":3,"goal":100,"dependencies":[],"coinReward":5,"title":"t","description":"d"},
                           {"id":2,"type":5,"goal":100,"dependencies":[],"coinReward":5,"title":"t","description":"d"}]})");
    rig.SetInventory(InventoryType::Level, 60);
    rig.SetInventory(InventoryType::Wisdom, 7);
    // Reset and Init follow the override, so that the manager works with the two quests defined
    // above and carries no progress over from the earlier ones.
    rig.data().ResetQuestData();
    QuestManager::Instance->Init();
    Start(GameMode::Progress, 1);
    // ARTS is the extra word that earns a coin, and the three board words complete the level. The
    // quests are set when that coin lands, hence the LandFlights call.
    rig.Spell({"ARTS", "STAR", "RAT", "TAR"});
    rig.LandFlights();
    // Level and wisdom commits wait for the results screen, so the quests see what is shown.
    EXPECT_EQ(rig.QuestProgress(QuestType::ReachXLevel), 60);
    // Three board words earn three wisdom, yet the quest reads 7 and not 10, because the displayed
    // wisdom has not moved.
    EXPECT_EQ(rig.QuestProgress(QuestType::ReachXWisdom), 7);
}

TEST_F(WordEvaluation, BoardWordIsJudgedBeforeExtraWords) {
    // CAT is listed both on the board and among the extra words, which forces a choice between the
    // two. The override has to be there before Start loads level 4.
    rig.game.platform().assets->AddOverride(
        "Levels/en/Progress/Level-4.json",
        R"({"levelId":104,"levelNo":4,"words":[{"word":"CAT","startPosition":{"x":0,"y":0},"direction":0}],"otherWords":["CAT","ACT"]})");
    Start(GameMode::Progress, 4);
    rig.Spell({"Cat"});
    EXPECT_TRUE(Found(0));
    // Had the extra list been checked first, or as well, this flag would be set.
    EXPECT_FALSE(rig.model().otherWords[0]->found);
    EXPECT_EQ(rig.model().wisdom, 1);
}

TEST_F(WordEvaluation, ExtraWordIsMarkedOnceAndPaidOnlyAtCompletion) {
    rig.SetInventory(InventoryType::Level, 60);
    QuestManager::Instance->CheckNewQuests();
    Start(GameMode::Progress, 1);
    // Taken from the stored amount, since the test is about when the coin is committed and not
    // about when it is shown.
    const int coins = rig.Stored(InventoryType::Coin);
    // The first spelling marks extra word 1, the second is the same word in capitals and must not
    // count again, and DOG is in neither list.
    rig.Spell({"tsar", "TSAR", "DOG"});
    EXPECT_TRUE(rig.model().otherWords[1]->found);
    EXPECT_EQ(rig.QuestProgress(QuestType::FindXExtraWords), 1);
    EXPECT_EQ(rig.Stored(InventoryType::Coin), coins);
    // The mark is saved at once even though the coin is not paid yet, so a level resumed later
    // still knows what it owes.
    EXPECT_EQ(rig.StoredDocument()["progressPlayData"]["otherWords"][1]["found"], true);

    rig.Spell({"STAR", "RAT", "TAR"});
    // One extra word was found before the board was completed, so exactly one coin is paid.
    EXPECT_EQ(rig.Stored(InventoryType::Coin), coins + 1);
    // An extra word spelled after completion is marked but neither paid nor written back.
    rig.Spell({"ARTS"});
    EXPECT_TRUE(rig.model().otherWords[0]->found);
    EXPECT_EQ(rig.Stored(InventoryType::Coin), coins + 1);
    // A levelId of -1 marks emptied play data. ARTS came after completion and must not bring the
    // finished level back into the save.
    EXPECT_EQ(rig.StoredDocument()["progressPlayData"]["levelId"], -1);
}

TEST_F(WordEvaluation, CandyAndFlowerCountOnlyInProgressLevelsBelowTheirLimits) {
    struct Case {
        // The gains are what the case would collect under the matching event. The loop below
        // decides which of the two applies.
        GameMode mode;
        int levelNo;
        int candyBefore;
        int flowerBefore;
        int candyGained;
        int flowerGained;
    };
    // Three finds give three candies and one finished level gives one flower. The limits are 200
    // and 60: from 199 only one of three candies fits, from 59 the one flower fits, and from 200
    // and 60 nothing is added.
    const Case cases[] = {
        {GameMode::Progress, 1, 0, 0, 3, 1},   {GameMode::Progress, 1, 199, 59, 1, 1},
        {GameMode::Progress, 1, 200, 60, 0, 0}, {GameMode::Repeat, 1, 0, 0, 0, 0},
        {GameMode::Daily, 3, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        for (const auto event : {WeeklyEventType::WordFind, WeeklyEventType::LevelFinish}) {
            // A new game for every pair of case and event, so the starting amounts are exact.
            PlayRig local;
            local.data().GetWeeklyEventData()->eventType = event;
            local.SetInventory(InventoryType::Candy, c.candyBefore);
            local.SetInventory(InventoryType::Flower, c.flowerBefore);
            local.flow().StartLevel(c.mode, c.levelNo);
            if (c.mode == GameMode::Daily) {
                local.Spell({"CAT", "ACT"});
            } else {
                // Each find's collectible lands before the next find, as when a person plays.
                for (const char* word : {"STAR", "RAT", "TAR"}) {
                    local.Spell({word});
                    local.LandFlights();
                }
            }
            // The daily branch has not landed anything yet, so its flights, if there were any,
            // must arrive before the amounts are read.
            local.LandFlights();
            const bool candies = event == WeeklyEventType::WordFind;
            // Only the collectible of the running event may grow. The other one is expected to
            // keep its starting amount, which shows that the events do not mix.
            const int candy = c.candyBefore + (candies ? c.candyGained : 0);
            const int flower = c.flowerBefore + (candies ? 0 : c.flowerGained);
            const std::string where = std::to_string(static_cast<int>(c.mode)) + "/" + std::to_string(c.candyBefore) +
                                      (candies ? " candy" : " flower");
            // Stored and displayed amounts are both checked, since they are updated at different
            // moments and have to agree once everything has landed.
            EXPECT_EQ(local.Stored(InventoryType::Candy), candy) << where;
            EXPECT_EQ(local.data().GetInventoryValue(InventoryType::Candy), candy) << where;
            EXPECT_EQ(local.Stored(InventoryType::Flower), flower) << where;
            EXPECT_EQ(local.data().GetInventoryValue(InventoryType::Flower), flower) << where;
            // What was committed is in the saved document too.
            EXPECT_NE(local.StoredDocument()["inventory"].dump().find(
                          R"({"type":)" + std::to_string(candies ? 101 : 102) + R"(,"amount":)" +
                          std::to_string(candies ? candy : flower) + "}"),
                      std::string::npos)
                << where;
        }
    }
}

TEST_F(WordEvaluation, RepeatLevelReportsNothingPaysNothingAndEmptiesItsPlayData) {
    rig.SetInventory(InventoryType::Level, 60);
    QuestManager::Instance->CheckNewQuests();
    Start(GameMode::Repeat, 40);
    // Taken after Start, so the comparison covers only what the words themselves change.
    const auto before = rig.StoredDocument()["inventory"];
    rig.Spell({"STAR", "ARTS"});
    // An unfinished repeat level is saved like any other. Only completion empties it, which is why
    // this is checked before RAT and TAR.
    EXPECT_EQ(rig.StoredDocument()["repeatPlayData"]["levelNo"], 40);
    rig.Spell({"RAT", "TAR"});
    EXPECT_EQ(rig.QuestProgress(QuestType::FindXWords), 0);
    EXPECT_EQ(rig.QuestProgress(QuestType::FindXExtraWords), 0);
    EXPECT_EQ(rig.StoredDocument()["inventory"], before);
    EXPECT_EQ(rig.StoredDocument()["repeatPlayData"]["levelId"], -1);
    // Nothing is left waiting for the results screen to commit, in line with the unchanged
    // inventory.
    EXPECT_EQ(rig.scene().levelCompleteCommits, nullptr);
    EXPECT_TRUE(rig.Logged("RepeatLevelComplete"));
    EXPECT_FALSE(rig.Logged("ProgressLevelComplete"));
}

TEST_F(WordEvaluation, QuestReportsFollowTheMode) {
    struct Case {
        GameMode mode;
        int levelNo;
        std::vector<const char*> words;  // one extra word first, then the whole board
        int foundWords, foundExtraWords, dailyPuzzles;
    };
    // The daily board has two words and also counts as one finished puzzle. The repeat row spells
    // the same words as the progress row and still expects zeros, so only the mode makes the
    // difference.
    const Case cases[] = {
        {GameMode::Progress, 1, {"TSAR", "STAR", "RAT", "TAR"}, 3, 1, 0},
        {GameMode::Daily, 3, {"TAC", "CAT", "ACT"}, 2, 1, 1},
        {GameMode::Repeat, 40, {"TSAR", "STAR", "RAT", "TAR"}, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        PlayRig local;
        local.SetInventory(InventoryType::Level, 60);  // quests count from level 50 on
        QuestManager::Instance->CheckNewQuests();
        local.flow().StartLevel(c.mode, c.levelNo);
        // Spelled one at a time with the extra word first, because an extra word found after
        // completion would not be paid.
        for (const char* word : c.words) local.Spell({word});
        // Spelled again after completion: nothing counts twice.
        for (const char* word : c.words) local.Spell({word});
        EXPECT_EQ(local.QuestProgress(QuestType::FindXWords), c.foundWords);
        EXPECT_EQ(local.QuestProgress(QuestType::FindXExtraWords), c.foundExtraWords);
        EXPECT_EQ(local.QuestProgress(QuestType::FinishXDailyPuzzles), c.dailyPuzzles);
    }
}

TEST_F(WordEvaluation, FunnelWordEventsOnlyOnTheFirstTwoLevels) {
    struct Case {
        GameMode mode;
        int levelNo;
        std::vector<std::string> expected;
    };
    // The events depend on the level number and not on the mode, as the repeat row shows. Level 2
    // has a fourth word that is completed by crossing, and it logs no event of its own.
    const Case cases[] = {
        {GameMode::Progress, 1, {"Funnel_FirstWordFound1", "Funnel_SecondWordFound1", "Funnel_ThirdWordFound1"}},
        {GameMode::Repeat, 2, {"Funnel_FirstWordFound2", "Funnel_SecondWordFound2", "Funnel_ThirdWordFound2"}},
        {GameMode::Progress, 3, {}},
    };
    for (const auto& c : cases) {
        PlayRig local;
        local.flow().StartLevel(c.mode, c.levelNo);
        if (c.levelNo == 1) local.Spell({"STAR", "RAT", "TAR"});
        if (c.levelNo == 2) local.Spell({"ATE", "RAT", "TEA"});
        if (c.levelNo == 3) local.Spell({"CAT", "ACT"});
        std::vector<std::string> funnel;
        // Keeps the logged order, so the test also fails if the second word is reported before the
        // first.
        for (const auto& name : local.Events()) {
            if (name.find("WordFound") != std::string::npos) funnel.push_back(name);
        }
        EXPECT_EQ(funnel, c.expected) << c.levelNo;
    }
}

TEST_F(WordEvaluation, CompletedProgressLevelLogsAndReportsItsMilestones) {
    struct Case {
        int levelNo;
        std::vector<std::string> achievements;
        bool funnel;
    };
    // Milestones count as passed and not only when hit exactly: level 30 reports both 10 and 25,
    // level 10 reports just its own, and level 1 reports none.
    const Case cases[] = {
        {1, {}, true},
        {10, {"achievement_complete_level_10"}, false},
        {30, {"achievement_complete_level_10", "achievement_complete_level_25"}, false},
    };
    for (const auto& c : cases) {
        PlayRig local;
        local.SetInventory(InventoryType::Level, c.levelNo);
        local.flow().StartLevel(GameMode::Progress, c.levelNo);
        local.Spell({"STAR", "RAT", "TAR"});
        EXPECT_EQ(local.Achievements(), c.achievements) << c.levelNo;
        EXPECT_TRUE(local.Logged("ProgressLevelComplete"));
        EXPECT_EQ(local.Logged("Funnel_ProgressLevelComplete" + std::to_string(c.levelNo)), c.funnel);
        const auto social = local.SocialEvents();
        const auto achieved = std::find_if(social.begin(), social.end(), [](const EventLog::Entry& e) {
            return e.name == ISocialEvents::LEVEL_ACHIEVED_EVENT;
        });
        // Stops the test here if the event is missing, since the next line dereferences the
        // iterator.
        ASSERT_NE(achieved, social.end()) << c.levelNo;
        EXPECT_NE(achieved->parameters.find(std::to_string(c.levelNo)), std::string::npos) << achieved->parameters;
    }
}

TEST_F(WordEvaluation, CrossingCompletionFindsBothPaysWisdomOnceAndStillReachesResults) {
    rig.SetInventory(InventoryType::Level, 60);  // quests count from level 50 on
    QuestManager::Instance->CheckNewQuests();
    // On fixture level 2 the column ART is completed by the three rows, with no swipe of its own.
    Start(GameMode::Progress, 2);
    rig.Spell({"ATE", "RAT"});
    EXPECT_EQ(rig.flow().GetState(), GameState::Playing);
    rig.Spell({"TEA"});
    EXPECT_TRUE(Found(3));
    // Four words are found but only three were swiped. ART pays no wisdom and does not count for
    // the quest.
    EXPECT_EQ(rig.model().wisdom, 3);
    EXPECT_EQ(rig.Stored(InventoryType::Wisdom), 3);
    EXPECT_EQ(rig.QuestProgress(QuestType::FindXWords), 3);
    // The crossing word still has to be counted here. With 3 of 4 the level would stay in Complete
    // and the results would not open.
    EXPECT_EQ(rig.scene().tweenCompleteWordCount, 4);
    EXPECT_EQ(rig.flow().GetState(), GameState::Results);
}

TEST_F(WordEvaluation, ResultsWaitForTheLastLettersToLand) {
    Start(GameMode::Progress, 3);
    // Level 3 has two board words. Counting from -1, their landings only reach 1, one short of
    // two, and the extra landing below supplies the missing one.
    rig.scene().tweenCompleteWordCount = -1;  // as if an earlier word's letters were still flying
    rig.Spell({"CAT", "ACT"});
    EXPECT_EQ(rig.flow().GetState(), GameState::Complete);
    rig.scene().OnWordLettersLanded(1);
    EXPECT_EQ(rig.flow().GetState(), GameState::Results);
}

TEST_F(WordEvaluation, DelayedCoinStepReChecksTheLevelItWasMadeFor) {
    std::vector<std::function<void()>> pending;
    // Keeps each delayed step instead of running it, so the test decides when it happens and what
    // happens before it.
    rig.scene().delayedCall = [&](float, std::function<void()> step) { pending.push_back(std::move(step)); };
    const auto startAndShow = [&](int levelNo) {
        Start(GameMode::Progress, levelNo);
        // Starting a level must leave just one step, otherwise front() might not be the show
        // animation. The list is cleared afterwards so that later counts start from zero.
        ASSERT_EQ(pending.size(), 1u);  // the show animation
        pending.front()();
        pending.clear();
    };
    startAndShow(1);
    const int coins = rig.data().GetInventoryValue(InventoryType::Coin);
    // ART is the one extra word, so one coin is due when the level completes.
    rig.Spell({"ART", "STAR", "RAT", "TAR"});
    ASSERT_EQ(pending.size(), 2u);
    // The coin is not shown while its step is still held back, even though the level is already
    // complete.
    EXPECT_EQ(rig.data().GetInventoryValue(InventoryType::Coin), coins);
    for (auto& step : pending) step();
    rig.LandFlights();
    EXPECT_EQ(rig.data().GetInventoryValue(InventoryType::Coin), coins + 1);

    // A level started before the step runs leaves the coins to be shown at the next load.
    pending.clear();
    startAndShow(1);
    rig.Spell({"ART", "STAR", "RAT", "TAR"});
    // Moved out before the next level starts, so that startAndShow finds only its own step in the
    // list.
    auto steps = std::move(pending);
    startAndShow(3);
    for (auto& step : steps) step();
    rig.LandFlights();
    // The late step finds level 3 running and shows nothing, so the display stays one coin up from
    // the first round. Both rounds were paid in storage, which is therefore two up.
    EXPECT_EQ(rig.data().GetInventoryValue(InventoryType::Coin), coins + 1);
    EXPECT_EQ(rig.Stored(InventoryType::Coin), coins + 2);
}

}  // namespace
}  // namespace lexiloop
