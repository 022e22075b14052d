#include "core/data/FirebaseDataLoader.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "app/Game.h"
#include "core/data/DataModelDocument.h"
#include "core/data/FirebaseDataSaver.h"
#include "platform/Log.h"
#include "support/TempDir.h"

namespace lexiloop {
namespace {

// Repeats until a pass finds no work, because a callback run in one pass may queue more for the
// next.
void Pump(Game& game) {
    while (game.RunMainThreadWork() > 0) {
    }
}

class FirebaseDataStorageTest : public ::testing::Test {
protected:
    FirebaseDataStorageTest() : game(PlatformServices::ForTests()) {
        Log::SetStderrEnabled(false);
        game.firebaseAuthManager->Init();
        game.firebaseAuthManager->InitialSignIn();
        Pump(game);
        // The id is read only after the sign-in callbacks have been pumped, and Store and the path
        // checks depend on it.
        userId = game.firebaseAuthManager->GetUserId();
        game.logManager->Init();
        game.firebaseDatabaseManager->Init();
    }
    // The switch is static and outlives the fixture, so it is turned back on for tests that run
    // later.
    ~FirebaseDataStorageTest() override { Log::SetStderrEnabled(true); }

    void Store(const std::string& text) { game.cloudDatabase->SetRawJsonValueAsync("userlist/" + userId, text); }

    // Returns nullopt for a node that does not exist. The callback writes to a local by reference,
    // so the pump has to run it before this method returns.
    std::optional<std::string> Node(const std::string& path) {
        std::optional<std::string> value;
        game.cloudDatabase->GetValueAsync(path, [&](const ReadResult& r) {
            if (r.exists) value = r.rawJson;
        });
        Pump(game);
        return value;
    }

    int LoadErrorEvents() {
        int n = 0;
        for (const auto& e : game.eventLog->Entries(EventLog::ANALYTICS_SINK)) n += e.name == "FirebaseDataLoadError";
        return n;
    }

    Game game;
    std::string userId;
};

TEST_F(FirebaseDataStorageTest, NewUserAndEmptyTextLoadTheDefaults) {
    for (bool emptyText : {false, true}) {
        if (emptyText) Store("");
        DataManager& data = *game.dataManager;
        // The second pass reuses the manager that the first one made ready; without this reset the
        // check before the pump would fail.
        data.isReady = false;
        data.Init();
        EXPECT_FALSE(data.IsReady()) << "delivered in a later frame";
        Pump(game);
        ASSERT_TRUE(data.IsReady());
        EXPECT_EQ(data.dataModel->version, 0);
        EXPECT_TRUE(data.dataModel->inventory.empty());
        EXPECT_EQ(data.GetInventoryValue(InventoryType::Coin), 300);
        EXPECT_FALSE(data.savedGameWasUnreadable);
    }
}

TEST_F(FirebaseDataStorageTest, SaveWritesTheWholeDocumentUnderTheUser) {
    DataManager& data = *game.dataManager;
    data.Init();
    Pump(game);
    auto progress = data.GetPlayData(GameMode::Progress);
    progress->levelNo = 4;
    progress->letters.push_back(std::make_shared<LetterModel>(GridPosition{2, -1}, u'Q', LetterState::Revealed));
    progress->otherWords.push_back(std::make_shared<OtherWordModel>("quo", true));
    // Added to the starting 300 coins, this gives the 307 expected after the reload below.
    data.CommitToInventory(InventoryData{InventoryType::Coin, 7});
    ASSERT_TRUE(data.Save());
    const auto stored = Node("userlist/" + userId);
    ASSERT_TRUE(stored);
    EXPECT_EQ(*stored, DataModelDocument::Write(*data.dataModel));
    EXPECT_NE(stored->find(R"("letters":[{"position":{"x":2,"y":-1},"letter":81,"state":2}])"), std::string::npos);
    EXPECT_NE(stored->find(R"("otherWords":[{"word":"quo","found":true}])"), std::string::npos);

    data.Init();
    Pump(game);
    EXPECT_EQ(data.GetInventoryValue(InventoryType::Coin), 307);
}

// The log is read by people and kept on disk: a save is one short line, never the document.
TEST_F(FirebaseDataStorageTest, ASaveIsLoggedInOneShortLine) {
    DataManager& data = *game.dataManager;
    data.Init();
    Pump(game);
    data.GetPlayData(GameMode::Progress)->otherWords.push_back(std::make_shared<OtherWordModel>("quo", true));
    std::vector<std::string> lines;
    LogSubscription log([&](std::string_view message, std::string_view, LogKind) { lines.emplace_back(message); });
    ASSERT_TRUE(data.Save());
    ASSERT_TRUE(data.Save());
    const std::string document = DataModelDocument::Write(*data.dataModel);
    std::size_t logged = 0;
    for (const std::string& line : lines) {
        logged += line.size();
        EXPECT_EQ(line.find("\"otherWords\""), std::string::npos) << line;
        EXPECT_EQ(line.find('\n'), std::string::npos);
    }
    EXPECT_LE(lines.size(), 2u);
    EXPECT_LT(logged, document.size() / 4) << "two saves logged " << logged << " bytes";
}

TEST_F(FirebaseDataStorageTest, SaveWithoutAUserIdFails) {
    DataManager& data = *game.dataManager;
    data.Init();
    Pump(game);
    game.firebaseAuthManager->User.reset();
    // The saved preference is removed as well as the signed-in user, so that neither can supply an
    // id.
    game.platform().preferences->DeleteKey("UserId");
    EXPECT_FALSE(data.Save());
}

TEST_F(FirebaseDataStorageTest, AFailedReadIsRetriedThreeTimesAtGrowingIntervals) {
    Store(R"({"inventory":[{"type":2,"amount":999}]})");
    game.cloudDatabase->FailNextReads(3);
    DataManager& data = *game.dataManager;
    data.Init();
    FakeClock& clock = *game.platform().fakeClock;
    // The retries fall due 0.5, 1.5 and 3.5 seconds after the first read fails.
    const double waits[] = {0.5, 1.0, 2.0};
    for (double wait : waits) {
        Pump(game);
        ASSERT_FALSE(data.IsReady());
        // Stops 0.01 s short to show that nothing runs early. The last 0.01 s makes the retry due,
        // and the pump at the top of the next round, or the one after the loop, runs it.
        clock.AdvanceSeconds(wait - 0.01);
        Pump(game);
        ASSERT_FALSE(data.IsReady()) << "retried before " << wait << " s";
        clock.AdvanceSeconds(0.01);
    }
    Pump(game);
    ASSERT_TRUE(data.IsReady());
    EXPECT_EQ(data.GetInventoryValue(InventoryType::Coin), 999);
    EXPECT_EQ(LoadErrorEvents(), 3);
}

TEST_F(FirebaseDataStorageTest, AfterThreeRetriesNothingIsDelivered) {
    // Four failures cover the first read and its three retries. A fifth read would succeed and
    // make the manager ready, so the final checks would catch it.
    game.cloudDatabase->FailNextReads(4);
    game.dataManager->Init();
    for (int i = 0; i < 10; ++i) {
        game.platform().fakeClock->AdvanceSeconds(1);
        Pump(game);
    }
    EXPECT_FALSE(game.dataManager->IsReady());
    EXPECT_EQ(LoadErrorEvents(), 4);
}

TEST_F(FirebaseDataStorageTest, AnUnreadableDocumentIsKeptBeforeANewGameStarts) {
    // Cut off after the comma. The coin entry itself is complete, yet its 5000 is not salvaged:
    // the delivered model reads 300.
    const std::string broken = R"({"inventory":[{"type":2,"amount":5000}],)";
    Store(broken);
    testing::TempDir backups;
    FirebaseDataLoader loader(*game.firebaseAuthManager, *game.firebaseDatabaseManager, *game.mainThread,
                              *game.platform().clock, BackupFiles(backups.path()));
    std::shared_ptr<DataModel> delivered;
    bool flagged = false;
    loader.Load([&](std::shared_ptr<DataModel> model, bool kept) {
        delivered = model;
        flagged = kept;
    });
    Pump(game);
    ASSERT_TRUE(delivered);
    EXPECT_TRUE(flagged);
    EXPECT_EQ(delivered->GetInventoryValue(InventoryType::Coin), 300);

    const DateTime now = game.platform().clock->UtcNow();
    // Both backup names contain the whole Unix seconds of the load. They are worked out here
    // afterwards, so the clock must still stand at the same second.
    const std::string seconds = std::to_string((now.Ticks() - DateTime::UnixEpochTicks) / TimeSpan::TicksPerSecond);
    EXPECT_EQ(Node("userlist_corrupt/" + userId + "/" + seconds), broken);
    EXPECT_EQ(Node("userlist/" + userId), broken) << "left alone until the next save";
    std::ifstream file(backups / ("userlist_" + userId + "_" + seconds + ".json"));
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(file), {}), broken);
}

TEST_F(FirebaseDataStorageTest, WhenTheBackupCannotBeWrittenNoNewGameIsStarted) {
    Store("not json");
    // Set after Store, so that the one failure hits the backup and not the test's own setup.
    game.cloudDatabase->FailNextWrites(1);
    game.dataManager->Init();
    Pump(game);
    EXPECT_FALSE(game.dataManager->IsReady());
    EXPECT_EQ(Node("userlist/" + userId), "not json");
}

TEST_F(FirebaseDataStorageTest, StartUpTurnsAnUnreadableDocumentIntoAFlag) {
    // Valid JSON, but unreadable as a saved game because the root is an array.
    Store("[1,2]");
    game.dataManager->Init();
    Pump(game);
    ASSERT_TRUE(game.dataManager->IsReady());
    EXPECT_TRUE(game.dataManager->savedGameWasUnreadable);
}

}  // namespace
}  // namespace lexiloop
