/*
 * Checks how the data manager keeps two inventories in step: committing changes the stored model,
 * and submitting that commit later changes the values GetInventoryValue reports and tells the
 * listeners. Loading, saving and listening are replaced by small fakes that finish at once and
 * record what they were asked. The tests then follow commits through submission, clamping, cleanup
 * and a later load, and check how resets and play records behave. Expected amounts build on a
 * fresh model, which starts with 300 coins, 2 hints and no gems.
 */
#include "core/data/DataManager.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <tuple>

#include "core/level/LevelModel.h"

namespace lexiloop {
namespace {

// Calls back before Load returns, so a test can check the result on the next line without waiting.
class ImmediateLoader : public IDataLoader {
public:
    // Handed over as the same shared object, not a copy, so a test that wants a later load to
    // bring different data must put a new model here first.
    std::shared_ptr<DataModel> next = std::make_shared<DataModel>();
    void Load(LoadComplete onComplete) override { onComplete(next, false); }
};

class CountingSaver : public IDataSaver {
public:
    // Lets tests show that commits, submits and resets do not write a save by themselves.
    int saves = 0;
    // The comma operator counts the call first and then reports success.
    bool Save(const DataModel&) override { return ++saves, true; }
};

// Keeps calls in arrival order with old and new values, so one comparison checks order, amounts
// and the number of calls.
struct RecordingListener : IInventoryListener {
    std::vector<std::tuple<InventoryType, int, int>> calls;
    void InventoryChanged(InventoryType type, int oldValue, int newValue) override {
        calls.emplace_back(type, oldValue, newValue);
    }
};

class DataManagerTest : public ::testing::Test {
protected:
    DataManagerTest() {
        auto loaderPtr = std::make_unique<ImmediateLoader>();
        auto saverPtr = std::make_unique<CountingSaver>();
        // The raw pointers must be taken before the moves below, which leave the local unique_ptrs
        // null. The manager owns both fakes from then on, so the pointers are good only while it
        // lives.
        loader = loaderPtr.get();
        saver = saverPtr.get();
        manager = std::make_unique<DataManager>(std::move(loaderPtr), std::move(saverPtr));
        manager->Init();
        manager->ListenInventoryChange(&first);
        manager->ListenInventoryChange(&second);
    }

    ImmediateLoader* loader;
    CountingSaver* saver;
    std::unique_ptr<DataManager> manager;
    RecordingListener first, second;
};

// Committing 25 coins lifts the stored amount from 300 to 325 at once, while the reported amount
// stays 300 and no listener is called.
TEST_F(DataManagerTest, CommitChangesOnlyTheStoredModelUntilSubmitted) {
    ASSERT_TRUE(manager->IsReady());
    auto commit = manager->CommitToInventory(InventoryData{InventoryType::Coin, 25});
    EXPECT_EQ(manager->GetInventoryValue(InventoryType::Coin), 300);
    EXPECT_EQ(manager->dataModel->GetInventoryValue(InventoryType::Coin), 325);
    EXPECT_TRUE(first.calls.empty());

    manager->SubmitToInventory(commit);
    EXPECT_EQ(manager->GetInventoryValue(InventoryType::Coin), 325);
    using Call = std::tuple<InventoryType, int, int>;
    EXPECT_EQ(first.calls, (std::vector<Call>{{InventoryType::Coin, 300, 325}}));
    EXPECT_EQ(second.calls, first.calls);

    // Submitting again applies it again; the stored model stays as committed.
    manager->SubmitToInventory(commit);
    // The second submit adds 25 to the reported 325 without touching the stored model, so the two
    // amounts now differ.
    EXPECT_EQ(manager->GetInventoryValue(InventoryType::Coin), 350);
    EXPECT_EQ(manager->dataModel->GetInventoryValue(InventoryType::Coin), 325);
    EXPECT_EQ(saver->saves, 0);
}

TEST_F(DataManagerTest, ListCommitNotifiesPerItemInListOrder) {
    auto list = std::make_shared<InventoryDataList>(
        InventoryDataList{{InventoryType::Coin, 10}, {InventoryType::Hint, 1}});
    auto commit = manager->CommitToInventory(list);
    // Compares shared pointers, so the commit must hand back the very list it was given, not an
    // equal copy.
    EXPECT_EQ(commit->GetInventoryDataList(), list);
    manager->SubmitToInventory(commit);
    using Call = std::tuple<InventoryType, int, int>;
    EXPECT_EQ(first.calls, (std::vector<Call>{{InventoryType::Coin, 300, 310}, {InventoryType::Hint, 2, 3}}));
}

// Ids are compared only with each other, so the test does not depend on where counting starts. The
// empty list in the middle still uses up an id and counts as a commit.
TEST_F(DataManagerTest, CommitIdsRiseByOneAcrossBothForms) {
    auto a = manager->CommitToInventory(InventoryData{InventoryType::Coin, 1});
    auto b = manager->CommitToInventory(std::make_shared<InventoryDataList>());
    auto c = manager->CommitToInventory(InventoryData{InventoryType::Gem, 1});
    EXPECT_EQ(b->id, a->id + 1);
    EXPECT_EQ(c->id, b->id + 1);
    EXPECT_EQ(manager->commits.size(), 3u);
}

TEST_F(DataManagerTest, CommitsNobodyHoldsAreForgottenAndHeldOnesStaySubmittable) {
    auto kept = manager->CommitToInventory(InventoryData{InventoryType::Coin, 5});
    // Six thousand levels' worth of rewards, each submitted and let go by its screen.
    for (int i = 0; i < 6000; ++i) manager->SubmitToInventory(manager->CommitToInventory(InventoryData{InventoryType::Gem, 1}));
    // A loose bound, since forgotten commits may linger a while; what matters is that the number
    // does not grow with the 6000 passes.
    EXPECT_LT(manager->commits.size(), 64u);
    manager->SubmitToInventory(kept);  // held all along: still found
    EXPECT_EQ(manager->GetInventoryValue(InventoryType::Coin), 305);
    EXPECT_EQ(manager->GetInventoryValue(InventoryType::Gem), 6000);
}

// The first spend takes 300 to 150, and its call is cleared. The second would reach -50, so it
// stops at 0, and the listener must hear 150 to 0 rather than the unclamped result.
TEST_F(DataManagerTest, ForceAddSpendsFromBothModelsAndStopsAtZero) {
    manager->ForceAdd({InventoryType::Coin, -150});
    first.calls.clear();
    manager->ForceAdd({InventoryType::Coin, -200});
    EXPECT_EQ(manager->GetInventoryValue(InventoryType::Coin), 0);
    EXPECT_EQ(manager->dataModel->GetInventoryValue(InventoryType::Coin), 0);
    using Call = std::tuple<InventoryType, int, int>;
    EXPECT_EQ(first.calls, (std::vector<Call>{{InventoryType::Coin, 150, 0}}));
}

TEST_F(DataManagerTest, SubmittingAForeignCommitFailsWithItsTextAndChangesNothing) {
    // Built directly instead of through CommitToInventory, so the manager has no record of it. Its
    // id is read back for the expected text rather than assumed.
    auto foreign = std::make_shared<InventoryCommit>(InventoryData{InventoryType::Gem, 1});
    try {
        manager->SubmitToInventory(foreign);
        // Reached only when nothing was thrown; FAIL also leaves the test here.
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()), "Cannot find commit! " + std::to_string(foreign->id) + "\nGem 1\n");
    }
    EXPECT_EQ(manager->GetInventoryValue(InventoryType::Gem), 0);
    EXPECT_TRUE(first.calls.empty());
}

// The fixture has already registered `first`, so it is now listed twice. After one removal a
// single call must remain: none would mean both entries went, two that neither did.
TEST_F(DataManagerTest, UnlistenRemovesOnlyTheFirstOccurrence) {
    manager->ListenInventoryChange(&first);
    manager->UnlistenInventoryChange(&first);
    manager->ForceAdd({InventoryType::Dart, 1});
    EXPECT_EQ(first.calls.size(), 1u);
    EXPECT_EQ(second.calls.size(), 1u);
}

TEST_F(DataManagerTest, ResetsGiveNewRecordsExceptQuestsAndPlayData) {
    // Values that differ from the defaults, so a reset that did nothing would show below.
    manager->GetWeeklyEventData()->eventType = WeeklyEventType::WordFind;
    manager->GetTutorialData()->swipe = true;
    manager->ResetWeeklyEventData();
    manager->ResetTutorialData();
    manager->ResetQuestData();
    manager->ResetPlayData();
    EXPECT_EQ(manager->GetWeeklyEventData()->eventType, WeeklyEventType::None);
    EXPECT_FALSE(manager->GetTutorialData()->swipe);
    // After these resets the quest and play records are null rather than fresh, so code reading
    // them must allow for that.
    EXPECT_EQ(manager->GetQuestsData(), nullptr);
    for (GameMode mode : {GameMode::Progress, GameMode::Repeat, GameMode::Daily}) {
        EXPECT_EQ(manager->GetPlayData(mode), nullptr);
    }
}

TEST_F(DataManagerTest, GetPlayDataPicksTheRecordByMode) {
    DataModel& m = *manager->dataModel;
    EXPECT_EQ(manager->GetPlayData(GameMode::Daily), m.dailyPlayData);
    EXPECT_EQ(manager->GetPlayData(GameMode::Repeat), m.repeatPlayData);
    EXPECT_EQ(manager->GetPlayData(GameMode::Progress), m.progressPlayData);
    // A mode value outside the three above falls back to the progress record.
    EXPECT_EQ(manager->GetPlayData(static_cast<GameMode>(9)), m.progressPlayData);
}

TEST_F(DataManagerTest, UpdatePlayDataSharesTheLevelsCellsAndCreatesAnAbsentRecord) {
    LevelModel level;
    level.levelId = 77;
    level.levelNo = 3;
    level.gameMode = GameMode::Daily;
    level.wisdom = 2;
    level.letters.push_back(std::make_shared<LetterModel>(GridPosition{0, 0}, u'C', LetterState::Hidden));
    level.otherWords.push_back(std::make_shared<OtherWordModel>("cat"));
    manager->currentLevelModel = [&] { return &level; };
    // Leaves no daily record, so the update below has to create one.
    manager->ResetDailyPlayData();

    manager->UpdatePlayData();
    auto daily = manager->GetPlayData(GameMode::Daily);
    ASSERT_NE(daily, nullptr);
    EXPECT_EQ(daily->levelId, 77);
    EXPECT_EQ(daily->levelNo, 3);
    EXPECT_EQ(daily->wisdom, 2);
    // Changed after the update on purpose: the record sees the new state only because it shares
    // the letter objects with the level.
    level.letters[0]->SetState(LetterState::Revealed);
    EXPECT_EQ(daily->letters.at(0)->GetState(), LetterState::Revealed);
    EXPECT_EQ(daily->otherWords.at(0), level.otherWords[0]);

    auto progressBefore = manager->GetPlayData(GameMode::Progress);
    // Unlike reading, updating has no fallback: mode 5 must leave the progress record alone, so
    // its levelId stays -1 instead of becoming 77.
    manager->UpdatePlayData(static_cast<GameMode>(5));
    EXPECT_EQ(manager->GetPlayData(GameMode::Progress), progressBefore);
    EXPECT_EQ(progressBefore->levelId, -1);
}

// The commit's stored half went into the model that the load replaces. Submitting it afterwards
// therefore lifts only the reported amount, from 1000 to 1005, and the new stored model stays at
// 1000.
TEST_F(DataManagerTest, LaterLoadReplacesBothModelsAndOldCommitsApplyToTheNewOne) {
    auto commit = manager->CommitToInventory(InventoryData{InventoryType::Coin, 5});
    loader->next = std::make_shared<DataModel>();
    loader->next->SetInventoryValue(InventoryType::Coin, 1000);
    bool completed = false;
    manager->Load([&] { completed = true; });
    EXPECT_TRUE(completed);
    EXPECT_EQ(manager->GetInventoryValue(InventoryType::Coin), 1000);
    // They must be separate objects, or submitting would change the stored amount too.
    EXPECT_NE(manager->dataModel, manager->preSubmitDataModel);
    manager->SubmitToInventory(commit);
    EXPECT_EQ(manager->GetInventoryValue(InventoryType::Coin), 1005);
    EXPECT_EQ(manager->dataModel->GetInventoryValue(InventoryType::Coin), 1000);
}

TEST_F(DataManagerTest, ResetAllDataAndFireException) {
    manager->ForceAdd({InventoryType::Coin, 50});
    manager->ResetAllData();
    EXPECT_EQ(manager->GetInventoryValue(InventoryType::Coin), 300);
    EXPECT_EQ(manager->dataModel->GetInventoryValue(InventoryType::Coin), 300);
    EXPECT_EQ(saver->saves, 0);
    // The inner catch inspects the message and rethrows, because EXPECT_THROW checks only the type
    // and needs the exception to reach it.
    EXPECT_THROW(
        {
            try {
                manager->FireException();
            } catch (const std::runtime_error& e) {
                EXPECT_STREQ(e.what(), "");
                throw;
            }
        },
        std::runtime_error);
}

}  // namespace
}  // namespace lexiloop
