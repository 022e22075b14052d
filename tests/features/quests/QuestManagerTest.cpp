/*
 * Checks the life of a quest from Hidden through Active and Complete to Claimed, and how
 * definitions and saved quests are merged at the start. Start supplies the definitions, registers
 * a listener and runs Init; a case then reports progress or claims, and reads quest states,
 * listener calls, events and save counts. Level and saved quests have to be set before Start when
 * the starting state depends on them. The last cases feed definitions straight to the parser,
 * including the ones the game ships.
 */
#include "features/quests/QuestManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/FeatureGame.h"

namespace lexiloop {
namespace {

// 1 words, 2 level, 3 quests claimed: open at once; 4 after 1; 5 after 4 (and so after 1).
constexpr const char* Definitions = R"({"definitions":[
 {"id":1,"type":1,"goal":10,"dependencies":[],"coinReward":20,"title":"Words","description":"Find 10 words"},
 {"id":2,"type":3,"goal":100,"dependencies":[],"coinReward":50,"title":"Climb","description":"Reach level 100"},
 {"id":3,"type":12,"goal":2,"coinReward":30,"title":"Busy","description":"Complete 2 quests"},
 {"id":4,"type":4,"goal":5,"dependencies":[1],"coinReward":20,"title":"Extras","description":"Find 5 extra words"},
 {"id":5,"type":7,"goal":1,"dependencies":[4],"coinReward":20,"title":"Hinted","description":"Use a hint"}
]})";

// Writes each call down as text in one list, so that a case can check the order of different kinds
// of calls as well as their number.
struct RecordingListener : IQuestListener {
    std::vector<std::string> calls;
    void OnQuestActivated(int id) override { calls.push_back("activated " + std::to_string(id)); }
    void OnQuestUpdated(int id) override { calls.push_back("updated " + std::to_string(id)); }
    void OnQuestCompleted(int id) override { calls.push_back("completed " + std::to_string(id)); }
    void OnQuestClaimed(int id) override { calls.push_back("claimed " + std::to_string(id)); }
};

class QuestManagerTest : public ::testing::Test {
protected:
    // The listener is declared last and so destroyed first, while the manager still lives in the
    // world; it has to be taken off the list before that.
    ~QuestManagerTest() override { quests.RemoveListener(&listener); }
    void Start(const char* definitions = Definitions) {
        // The order matters: the definitions must be in place before Init reads them, and the
        // listener must be registered before Init to hear the first activations.
        world.game.platform().assets->AddOverride("QuestDefinitions.json", definitions);
        quests.AddListener(&listener);
        quests.Init();
    }
    QuestData& Quest(int id) {
        // Returns the stored quest itself, so cases can also write to it. An unknown id throws,
        // which fails the test with a message instead of following a null pointer.
        QuestData* quest = quests.GetQuestDataById(id);
        if (!quest) throw std::runtime_error("no quest " + std::to_string(id));
        return *quest;
    }
    int CountLogged(const std::string& name) {
        int n = 0;
        for (const auto& e : world.Events()) n += e.name == name;
        return n;
    }

    testing::FeatureGame world;
    QuestManager& quests = *world.game.questManager;
    DataManager& data = *world.game.dataManager;
    RecordingListener listener;
};

TEST_F(QuestManagerTest, NewPlayerGetsOpenQuestsActiveBeforeLevel50ButWithoutProgress) {
    world.SetLevel(3);
    Start();
    ASSERT_TRUE(quests.IsReady());
    ASSERT_EQ(data.GetQuestsData()->quests.size(), 5u);
    EXPECT_EQ(Quest(1).state, QuestState::Active);
    EXPECT_EQ(Quest(2).state, QuestState::Active);
    EXPECT_EQ(Quest(3).state, QuestState::Active);
    EXPECT_EQ(Quest(4).state, QuestState::Hidden);
    EXPECT_EQ(Quest(5).state, QuestState::Hidden);
    // Quests open in definition order. Activation does not wait for level 50, but the progress
    // reported below at level 3 is dropped.
    EXPECT_EQ(listener.calls, (std::vector<std::string>{"activated 1", "activated 2", "activated 3"}));

    quests.ReportProgress(QuestType::FindXWords, 4);
    quests.SetProgress(QuestType::ReachXLevel, 3);
    EXPECT_EQ(Quest(1).progress, 0);
    EXPECT_EQ(Quest(2).progress, 0);
}

TEST_F(QuestManagerTest, LevelProgressIsSetAndLogsItsCompletionWhileWordProgressAddsSilently) {
    world.SetLevel(50);
    Start();
    // SetProgress replaces the value, even with a lower one: 60 and then 55 leaves 55. The later
    // 140 is cut to the goal of 100 and completes the quest.
    quests.SetProgress(QuestType::ReachXLevel, 60);
    quests.SetProgress(QuestType::ReachXLevel, 55);
    EXPECT_EQ(Quest(2).progress, 55);
    quests.SetProgress(QuestType::ReachXLevel, 140);
    EXPECT_EQ(Quest(2).progress, 100);
    EXPECT_EQ(Quest(2).state, QuestState::Complete);
    ASSERT_EQ(CountLogged("QuestComplete"), 1);
    const auto events = world.Events();
    const auto& parameters = events.back().parameters;
    // The quest id is the first parameter and is logged as a number.
    EXPECT_EQ(parameters.begin().key(), "questId");
    EXPECT_EQ(parameters.begin().value(), 2.0);

    // ReportProgress adds: 9 and then 3 make 12, cut to the goal of 10. The calls are cleared in
    // between, so only those of the completing report remain.
    quests.ReportProgress(QuestType::FindXWords, 9);
    listener.calls.clear();
    quests.ReportProgress(QuestType::FindXWords, 3);
    EXPECT_EQ(Quest(1).progress, 10);
    EXPECT_EQ(Quest(1).state, QuestState::Complete);
    EXPECT_EQ(listener.calls, (std::vector<std::string>{"updated 1", "completed 1"}));
    // Still the one event from quest 2: completing a quest by added progress notifies the listener
    // but logs nothing.
    EXPECT_EQ(CountLogged("QuestComplete"), 1);

    // A completed quest takes no more progress.
    quests.ReportProgress(QuestType::FindXWords, -4);
    EXPECT_EQ(Quest(1).progress, 10);
}

TEST_F(QuestManagerTest, ProgressIsClampedAtZero) {
    world.SetLevel(50);
    Start();
    quests.ReportProgress(QuestType::FindXWords, 2);
    // 2 - 5 would be -3; the progress stops at 0 and the quest stays active.
    quests.ReportProgress(QuestType::FindXWords, -5);
    EXPECT_EQ(Quest(1).progress, 0);
    EXPECT_EQ(Quest(1).state, QuestState::Active);
}

TEST_F(QuestManagerTest, ProgressIsSavedOnlyWhenAQuestTookIt) {
    world.SetLevel(50);
    Start();
    const auto saves = data.saveCount;
    // No active quest counts darts, so nothing changes and nothing is saved. The word report below
    // reaches quest 1 and saves once.
    quests.ReportProgress(QuestType::UseXDarts, 1);
    EXPECT_EQ(data.saveCount, saves);
    quests.ReportProgress(QuestType::FindXWords, 1);
    EXPECT_EQ(data.saveCount, saves + 1);
}

TEST_F(QuestManagerTest, ClaimCountsTowardsQuestClaimsAndActivatesDependants) {
    world.SetLevel(50);
    Start();
    quests.ClaimQuest(1);  // not complete yet: nothing happens
    EXPECT_EQ(Quest(1).state, QuestState::Active);

    quests.ReportProgress(QuestType::FindXWords, 10);
    listener.calls.clear();
    quests.ClaimQuest(1);
    EXPECT_EQ(Quest(1).state, QuestState::Claimed);
    EXPECT_EQ(Quest(3).progress, 1);
    EXPECT_EQ(Quest(4).state, QuestState::Active);
    EXPECT_EQ(Quest(5).state, QuestState::Hidden);
    // The claim is announced first, then counted as progress of quest 3, which counts claims, and
    // only then is quest 4 opened. Quest 5 stays hidden because it needs 4 claimed, not merely
    // active.
    EXPECT_EQ(listener.calls, (std::vector<std::string>{"claimed 1", "updated 3", "activated 4"}));
    ASSERT_EQ(CountLogged("QuestClaimed"), 1);
    EXPECT_EQ(quests.GetActiveQuests().size(), 3u);  // 2, 3, 4

    // If a second claim counted, quest 3 would reach its goal of 2 here.
    quests.ClaimQuest(1);  // twice: ignored
    EXPECT_EQ(Quest(3).progress, 1);
}

TEST_F(QuestManagerTest, ClaimsAreIgnoredBelowTheUnlockLevel) {
    world.SetLevel(50);
    Start();
    quests.ReportProgress(QuestType::FindXWords, 10);
    // The quest is completed at level 50 before the level drops, so the refused claim is due to
    // the level alone; the quest stays in the completed list.
    world.SetLevel(49);
    quests.ClaimQuest(1);
    EXPECT_EQ(Quest(1).state, QuestState::Complete);
    EXPECT_EQ(quests.GetCompletedQuests().size(), 1u);
}

TEST_F(QuestManagerTest, DependenciesMustBeClaimedAllTheWayDown) {
    world.SetLevel(50);
    Start();
    // A record claims quest 4 although quest 1, which it needs, never was.
    Quest(4).state = QuestState::Claimed;
    // Quest 5 names only quest 4, which is claimed, but the check follows 4 down to quest 1 and
    // fails there. Claiming 1 is enough to turn the answer round.
    EXPECT_FALSE(quests.AreDependenciesComplete(5));
    Quest(1).state = QuestState::Claimed;
    EXPECT_TRUE(quests.AreDependenciesComplete(5));
}

TEST_F(QuestManagerTest, DefinitionAddedLaterIsAppendedAtTheNextStart) {
    world.SetLevel(50);
    auto saved = std::make_shared<QuestDataCollection>();
    // The third value is the progress, so quest 2 comes back with 50 of its 100. The record has to
    // be stored before Start, since that is when it is compared with the definitions.
    saved->quests = {{1, QuestType::FindXWords, 10, QuestState::Claimed},
                     {2, QuestType::ReachXLevel, 50, QuestState::Active}};
    data.SetQuestsData(saved);
    Start();
    const auto& stored = data.GetQuestsData()->quests;
    ASSERT_EQ(stored.size(), 5u);
    // The missing quests go behind the saved ones in definition order, so the saved entries keep
    // their places.
    EXPECT_EQ(stored[2].id, 3);
    EXPECT_EQ(stored[3].id, 4);
    EXPECT_EQ(stored[4].id, 5);
    EXPECT_EQ(Quest(1).state, QuestState::Claimed);
    EXPECT_EQ(Quest(2).progress, 50);
    EXPECT_EQ(Quest(3).state, QuestState::Active);
    EXPECT_EQ(Quest(4).state, QuestState::Active);  // quest 1 was claimed before
    EXPECT_EQ(Quest(5).state, QuestState::Hidden);
}

TEST_F(QuestManagerTest, CyclicDependenciesNeverActivateAndDoNotHang) {
    world.SetLevel(50);
    // Each quest waits for the other to be claimed, so neither can open, and following the
    // dependencies has to stop by itself. The entries leave out title, description and reward and
    // are still accepted.
    Start(R"({"definitions":[
        {"id":1,"type":1,"goal":1,"dependencies":[2]},
        {"id":2,"type":1,"goal":1,"dependencies":[1]}]})");
    EXPECT_EQ(Quest(1).state, QuestState::Hidden);
    EXPECT_EQ(Quest(2).state, QuestState::Hidden);
}

TEST_F(QuestManagerTest, UnusableDefinitionsLeaveNoQuestsAndAreLogged) {
    // Each document has one flaw. The id 4294967298 is 2^32 + 2 and would pass as a harmless 2 if
    // it were cut to 32 bits, so the range has to be checked before the conversion.
    const char* documents[] = {
        R"({"definitions":[{"id":1,"type":1,"goal":1},{"id":1,"type":4,"goal":2}]})",  // id twice
        R"({"definitions":[{"id":1,"type":1,"goal":1,"dependencies":[9]}]})",            // unknown dependency
        R"({"definitions":[{"id":1,"type":42,"goal":1}]})",                              // unknown type
        R"({"definitions":[{"id":"one","type":1,"goal":1}]})",                           // wrong field type
        R"({"definitions":[{"id":1,"type":1,"goal":2.9}]})",                             // not a whole number
        R"({"definitions":[{"id":4294967298,"type":1,"goal":1}]})",                      // beyond 32 bits
        R"({"definitions":[{"id":1e10,"type":1,"goal":1}]})",                            // huge float id
        R"({"definitions":[{"id":1,"type":1e300,"goal":1}]})",                           // huge float type
        R"({"definitions":[{"id":1,"type":1,"goal":-1e300}]})",                          // huge float goal
        R"({"definitions":[{"id":1,"type":1,"goal":0}]})",                               // nothing to reach
        R"([1,2,3])",                                                                     // not a collection
    };
    for (const char* document : documents) {
        SCOPED_TRACE(document);
        std::string error;
        // A refusal is an empty result with a reason in error; nothing is thrown for these
        // documents.
        EXPECT_FALSE(QuestDefinitionCollection::FromJson(nlohmann::ordered_json::parse(document), error));
        EXPECT_FALSE(error.empty());
    }
    world.SetLevel(50);
    Start(documents[0]);
    // The first entry of this document is fine by itself, but one bad entry rejects the whole
    // collection. The manager still becomes ready, with no quests.
    EXPECT_TRUE(quests.definitions.definitions.empty());
    EXPECT_TRUE(quests.IsReady());
    quests.ReportProgress(QuestType::FindXWords, 1);  // nothing to apply it to
}

}  // namespace
}  // namespace lexiloop

namespace lexiloop {
namespace {

// Reads the real asset folder instead of the fixtures. Comparing the counts makes sure that no
// entry was dropped on the way, and a refusal prints the parser's reason.
TEST(QuestDefinitionsAsset, ShippedDefinitionsAreAcceptedWhole) {
    const AssetLoader assets(LEXILOOP_SOURCE_ASSETS);
    const auto json = assets.LoadJson(QuestManager::DefinitionsPath);
    ASSERT_TRUE(json);
    std::string error;
    const auto collection = QuestDefinitionCollection::FromJson(*json, error);
    ASSERT_TRUE(collection) << error;
    EXPECT_EQ(collection->definitions.size(), json->at("definitions").size());
}

}  // namespace
}  // namespace lexiloop
