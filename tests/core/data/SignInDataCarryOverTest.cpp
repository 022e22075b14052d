#include "core/data/SignInDataCarryOver.h"

#include <gtest/gtest.h>

#include <optional>

#include "app/Game.h"
#include "core/data/DataModelDocument.h"
#include "platform/Log.h"
#include "support/Pump.h"
#include "support/QuietLog.h"

namespace lexiloop {
namespace {

using testing::Pump;

// Reads the database itself, not the manager's model, so it shows what was really saved. With no
// text to parse, "{}" stands in and the level reads 1.
int StoredLevel(Game& game, const std::string& userId) {
    std::optional<std::string> text;
    game.cloudDatabase->GetValueAsync("userlist/" + userId, [&](const ReadResult& r) { text = r.rawJson; });
    Pump(game);
    return DataModelDocument::Read(text.value_or("{}"))->GetInventoryValue(InventoryType::Level);
}

TEST(SignInDataCarryOverTest, TheHigherLevelWinsWhenAnAccountBringsAnotherSavedGame) {
    const struct { int cloudLevel; int deviceLevel; int expected; } cases[] = {
        {40, 55, 55},
        {55, 40, 55},
        {30, 30, 30},
    };
    testing::QuietLog quiet;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.cloudLevel) + " in the cloud, " + std::to_string(c.deviceLevel) + " here");
        Game game(PlatformServices::ForTests());
        FirebaseAuthManager& auth = *game.firebaseAuthManager;
        DataManager& data = *game.dataManager;
        auth.Init();
        game.firebaseDatabaseManager->Init();
        // Another device's player, whose account holds a saved game.
        auth.InitialSignIn();
        Pump(game);
        game.gameServices->SetInteractiveChoice("ada");
        auth.LoginGooglePlayGames([] {}, [] {});
        Pump(game);
        const std::string accountUser = auth.GetUserId();
        data.Init();
        Pump(game);
        data.dataModel->SetInventoryValue(InventoryType::Level, c.cloudLevel);
        data.Save();
        // This device: a fresh anonymous player who got further or not.
        game.gameServices->SignOut();
        game.cloudAuth->SignOut();
        auth.SignInAnonymous([] {}, [] {});
        Pump(game);
        const std::string deviceUser = auth.GetUserId();
        data.Load([] {});
        Pump(game);
        data.dataModel->SetInventoryValue(InventoryType::Level, c.deviceLevel);
        data.Save();

        std::optional<bool> connected;
        game.signInDataCarryOver->ConnectGameServices([&](bool ok) { connected = ok; });
        Pump(game);
        ASSERT_EQ(connected, true);
        EXPECT_EQ(auth.GetUserId(), accountUser);
        EXPECT_EQ(data.GetInventoryValue(InventoryType::Level), c.expected);
        EXPECT_EQ(data.dataModel->GetInventoryValue(InventoryType::Level), c.expected);
        EXPECT_EQ(StoredLevel(game, accountUser), c.expected);
        EXPECT_EQ(StoredLevel(game, deviceUser), c.deviceLevel);
        EXPECT_TRUE(game.cloudDatabase->IsKeptSynced("userlist/" + accountUser));
    }
}

TEST(SignInDataCarryOverTest, ACancelledSignInLeavesTheDataAlone) {
    testing::QuietLog quiet;
    Game game(PlatformServices::ForTests());
    game.firebaseAuthManager->Init();
    game.firebaseAuthManager->InitialSignIn();
    Pump(game);
    game.dataManager->Init();
    Pump(game);
    auto before = game.dataManager->dataModel;
    std::optional<bool> connected;
    game.signInDataCarryOver->ConnectGameServices([&](bool ok) { connected = ok; });
    Pump(game);
    EXPECT_EQ(connected, false);
    EXPECT_EQ(game.dataManager->dataModel, before);
}

}  // namespace
}  // namespace lexiloop
