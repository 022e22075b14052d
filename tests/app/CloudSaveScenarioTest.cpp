// Two player profiles on one lexiloop-cloud server, driven as players drive the game: the saved
// game follows the account, two computers playing at once never lower each other's level, and a
// server that goes away, refuses a session or is not there at the first start loses nothing.
#include <gtest/gtest.h>

#include "platform/cloud/HttpClient.h"
#include "platform/store/SandboxStore.h"
#include "platform/ui/Text.h"
#include "services/cloud/CloudSignInRetry.h"
#include "shell/popups/CloudSignInPopup.h"
#include "shell/popups/PopupManager.h"
#include "support/CloudServer.h"
#include "support/DrivenGame.h"

namespace lexiloop {
namespace {

using testing::CloudServer;
using testing::DrivenGame;

using Json = DrivenGame::Json;

int Level(DrivenGame& g) { return g.Stored("Level"); }
std::string UserId(DrivenGame& g) { return g.Ok({{"cmd", "prefs"}})["prefs"].value("UserId", ""); }
Game& GameOf(DrivenGame& g) { return g.driver->session().game(); }
int Pending(DrivenGame& g) { return GameOf(g).remoteCloudDatabase->PendingPushes(); }

// The level of `uid`'s saved game as the server holds it; 0 when it holds none.
int ServerLevel(CloudServer& server, const std::string& uid) {
    auto node = server.store().GetNode(uid);
    if (!node) return 0;
    const Json document = Json::parse(node->json);
    for (const auto& entry : document["inventory"])
        if (entry["type"] == 1) return entry["amount"];
    return 1;
}

// Someone replays the game's refresh token: the server ends the session, as it ends any session
// whose token turns up twice.
void ReplayRefreshToken(CloudServer& server, DrivenGame& g) {
    auto session = GameOf(g).cloudConnection->session();
    ASSERT_TRUE(session);
    HttpClient client(server.Url());
    const std::string stolen = Json{{"refreshToken", session->refreshToken}}.dump();
    HttpReply first = client.Send("POST", "/v1/auth/refresh", stolen);
    ASSERT_EQ(first.status, 200) << first.body;
    const std::string next = Json{{"refreshToken", Json::parse(first.body)["refreshToken"]}}.dump();
    ASSERT_EQ(client.Send("POST", "/v1/auth/refresh", next).status, 200);
    ASSERT_EQ(client.Send("POST", "/v1/auth/refresh", stolen).status, 401);
}

// From the home screen: the account dialog, the name and password typed in, sign in.
void ConnectAccount(DrivenGame& g, const std::string& name, const std::string& password) {
    ASSERT_TRUE(g.Tap("SettingsButton")) << g.lastError;
    g.Advance(0.5);
    ASSERT_TRUE(g.Tap("SettingsUI.googlePlaySignInButton")) << g.lastError;
    g.Advance(0.5);
    ASSERT_EQ(g.Popups(), DrivenGame::Json::array({"SettingsUI", "CloudSignInPopup"}));
    ASSERT_TRUE(g.Tap("CloudSignInPopup.nameField")) << g.lastError;
    // The dialog keeps the name typed last time: take it back first.
    g.Ok({{"cmd", "type"}, {"text", std::string(12, '\b') + name}});
    ASSERT_TRUE(g.Tap("CloudSignInPopup.passwordField")) << g.lastError;
    g.Ok({{"cmd", "type"}, {"text", password}});
    ASSERT_TRUE(g.Tap("CloudSignInPopup.signInButton")) << g.lastError;
    g.Advance(1);
}

// From the home screen: play the next level to its end.
void Play(DrivenGame& g) {
    ASSERT_TRUE(g.Tap("PlayButton")) << g.lastError;
    g.Advance(2);
    g.Ok({{"cmd", "solve"}});
}

TEST(CloudSaveScenario, TheSavedGameFollowsTheAccountToASecondProfileAndBack) {
    CloudServer server;
    DrivenGame a(std::nullopt, 0, std::nullopt, false, server.Url());
    a.Ok({{"cmd", "start"}});
    a.SetLevel(40);
    ASSERT_EQ(Level(a), 40);
    const std::string annUid = UserId(a);
    ASSERT_FALSE(annUid.empty());
    ConnectAccount(a, "ann", "ann-secret");
    EXPECT_EQ(a.Popups(), DrivenGame::Json::array()) << "the dialog closes once connected";
    EXPECT_EQ(UserId(a), annUid) << "connecting a new account keeps the player's user";

    // B starts fresh, in level 1; back home it connects "ann" and carries on at level 40.
    DrivenGame b(std::nullopt, 0, std::nullopt, false, server.Url());
    b.Ok({{"cmd", "start"}});
    ASSERT_EQ(Level(b), 1);
    ASSERT_NE(UserId(b), annUid);
    b.Ok({{"cmd", "back"}});  // the back key: level 1's tutorial covers the on-screen button
    b.Advance(1);
    ConnectAccount(b, "ann", "wrong-password");
    EXPECT_EQ(b.Popups(), DrivenGame::Json::array({"SettingsUI", "CloudSignInPopup"}))
        << "a wrong password leaves the dialog up";
    EXPECT_EQ(b.driver->session().game().popupManager->cloudSignInPopup->messageText->text,
              "Wrong player name or password.");
    EXPECT_EQ(Level(b), 1);
    ASSERT_TRUE(b.Tap("CloudSignInPopup.cancelButton"));
    b.Advance(1);
    ASSERT_TRUE(b.Tap("SettingsUI.backButton"));
    b.Advance(1);
    ConnectAccount(b, "ann", "ann-secret");
    EXPECT_EQ(UserId(b), annUid);
    EXPECT_EQ(Level(b), 40);

    // B plays on (here: from 40 to 55 at once, then one level for real); A restarts at 56.
    b.SetLevel(55);
    Play(b);
    b.Advance(3);
    ASSERT_EQ(Level(b), 56);
    a.Ok({{"cmd", "restart"}});
    EXPECT_EQ(Level(a), 56);
    EXPECT_EQ(UserId(a), annUid);
}

TEST(CloudSaveScenario, AServerStoppedMidGameLosesNoProgress) {
    CloudServer server;
    DrivenGame a(std::nullopt, 0, std::nullopt, false, server.Url());
    a.Ok({{"cmd", "start"}});
    a.SetLevel(7);
    ConnectAccount(a, "ann", "ann-secret");

    server.Stop();
    Play(a);
    a.Advance(3);
    EXPECT_EQ(Level(a), 8);
    EXPECT_TRUE(a.State()["saved"].get<bool>()) << "the save is kept on the device meanwhile";
    // A restart without the server starts as offline does, from the device's copy.
    a.Ok({{"cmd", "restart"}});
    EXPECT_EQ(Level(a), 8);

    server.Start();
    a.Advance(2 * RemoteCloudDatabase::RETRY_SECONDS);
    EXPECT_EQ(a.driver->session().game().remoteCloudDatabase->PendingPushes(), 0);

    // Another profile on "ann" now finds level 8 on the server.
    DrivenGame b(std::nullopt, 0, std::nullopt, false, server.Url());
    b.Ok({{"cmd", "start"}});
    b.Ok({{"cmd", "back"}});  // the back key: level 1's tutorial covers the on-screen button
    b.Advance(1);
    ConnectAccount(b, "ann", "ann-secret");
    EXPECT_EQ(Level(b), 8);
}

// Two computers on one account play at once; whichever saves last, neither's level is lowered
// and no purchase is lost, so a restart on either continues at the higher level.
TEST(CloudSaveScenario, TwoComputersOnOneAccountNeverLowerEachOthersLevel) {
    CloudServer server;
    DrivenGame a(std::nullopt, 0, std::nullopt, false, server.Url());
    a.Ok({{"cmd", "start"}});
    a.SetLevel(7);
    ConnectAccount(a, "ann", "ann-secret");
    DrivenGame b(std::nullopt, 0, std::nullopt, false, server.Url());
    b.Ok({{"cmd", "start"}});
    b.Ok({{"cmd", "back"}});
    b.Advance(1);
    ConnectAccount(b, "ann", "ann-secret");
    ASSERT_EQ(Level(b), 7);
    const std::string uid = UserId(a);
    ASSERT_EQ(UserId(b), uid);

    // A finishes level 7; B, still in it, buys coins and uses a hint, saving each time.
    Play(a);
    a.Advance(3);
    ASSERT_EQ(Level(a), 8);
    ASSERT_EQ(Pending(a), 0);
    ASSERT_EQ(ServerLevel(server, uid), 8);
    const int coinsOfA = a.Stored("Coin");

    ASSERT_TRUE(b.Tap("CoinHud")) << b.lastError;
    b.Advance(1);
    ASSERT_TRUE(b.Tap("coins_500")) << b.lastError;
    b.Advance(0.5);
    ASSERT_TRUE(b.Tap("StoreSheet.buyButton")) << b.lastError;
    b.Advance(SandboxStore::PROCESSING_SECONDS + 1);
    ASSERT_TRUE(b.Tap("PaymentSuccessfulUI.backButton")) << b.lastError;
    b.Advance(4);
    ASSERT_EQ(b.Popups(), Json::array());
    EXPECT_EQ(ServerLevel(server, uid), 8) << "B's purchase did not take A's level away";
    ASSERT_TRUE(b.Tap("PlayButton")) << b.lastError;
    b.Advance(2);
    const int hints = b.Stored("Hint"), coins = b.Stored("Coin");
    ASSERT_TRUE(b.Tap("HintButton")) << b.lastError;
    b.Advance(2);
    ASSERT_TRUE(b.Stored("Hint") < hints || b.Stored("Coin") < coins) << "the hint was used";
    ASSERT_EQ(Pending(b), 0) << "B's saves reached the server";
    EXPECT_EQ(ServerLevel(server, uid), 8) << "B's hint did not take A's level away";

    a.Ok({{"cmd", "restart"}});
    EXPECT_EQ(Level(a), 8);
    EXPECT_EQ(a.Stored("Coin"), coinsOfA + 500) << "B's purchase reached A";
    b.Ok({{"cmd", "restart"}});
    EXPECT_EQ(Level(b), 8);
    EXPECT_EQ(b.Stored("Coin"), coinsOfA + 500);
}

// The server ends the player's session (its refresh token turned up twice): the game signs in
// again as a new user and takes its progress along, at a restart and while it runs.
TEST(CloudSaveScenario, ARefusedSessionKeepsThePlayersGame) {
    CloudServer server;
    DrivenGame a(std::nullopt, 0, std::nullopt, false, server.Url());
    a.Ok({{"cmd", "start"}});
    a.SetLevel(55);
    const std::string first = UserId(a);
    ASSERT_EQ(ServerLevel(server, first), 55);

    ReplayRefreshToken(server, a);
    a.Ok({{"cmd", "restart"}});
    const std::string second = UserId(a);
    EXPECT_NE(second, first) << "a new user";
    EXPECT_EQ(Level(a), 55);
    EXPECT_EQ(ServerLevel(server, second), 55);

    // Refused mid-game: the level is played and kept, and the sign-in comes back by itself.
    ReplayRefreshToken(server, a);
    server.now += 3600;  // the ID token has expired: the next request renews the session
    Play(a);
    a.Advance(3);
    ASSERT_EQ(Level(a), 56);
    a.Advance(2 * CloudSignInRetry::RETRY_SECONDS);
    const std::string third = UserId(a);
    EXPECT_NE(third, second);
    EXPECT_EQ(Pending(a), 0);
    EXPECT_EQ(ServerLevel(server, third), 56);
    a.Ok({{"cmd", "restart"}});
    EXPECT_EQ(Level(a), 56);
    EXPECT_EQ(UserId(a), third);
}

// A first start that reaches no server (stopped, or --offline) plays at once, and its game
// reaches the server once it can: while the game runs, or at the next start.
TEST(CloudSaveScenario, AFirstStartWithoutTheServerPlaysAtOnceAndConnectsLater) {
    for (const bool offline : {false, true}) {
        SCOPED_TRACE(offline ? "--offline" : "the server stopped");
        CloudServer server;
        server.Stop();
        testing::TempDir profile;
        auto g = std::make_unique<DrivenGame>(std::nullopt, 0, profile / "p", offline, server.Url());
        g->Ok({{"cmd", "start"}});
        ASSERT_EQ(g->State()["state"], "Playing") << "level 1 is played at once";
        const std::string local = UserId(*g);
        ASSERT_FALSE(local.empty());
        g->Ok({{"cmd", "solve"}});
        g->Advance(3);
        ASSERT_EQ(Level(*g), 2);

        server.Start();
        if (offline) {
            g.reset();
            g = std::make_unique<DrivenGame>(std::nullopt, 0, profile / "p", false, server.Url());
            g->Ok({{"cmd", "start"}});
        } else {
            g->Advance(2 * CloudSignInRetry::RETRY_SECONDS);
        }
        const std::string uid = UserId(*g);
        EXPECT_NE(uid, local) << "a user of the server";
        EXPECT_EQ(Level(*g), 2);
        EXPECT_EQ(Pending(*g), 0);
        EXPECT_EQ(ServerLevel(server, uid), 2);
        g->Ok({{"cmd", "restart"}});
        EXPECT_EQ(Level(*g), 2);
    }
}

// Without a cloud server the same holds across starts: an --offline first start plays on its own
// id, and the first start with a network keeps that game under the user it signs in as.
TEST(CloudSaveScenario, WithoutAServerAnOfflineFirstStartsGameIsKeptOnceOnline) {
    testing::TempDir profile;
    std::string local;
    {
        DrivenGame g(std::nullopt, 0, profile / "p", /*offline=*/true);
        g.Ok({{"cmd", "start"}});
        local = UserId(g);
        g.Ok({{"cmd", "solve"}});
        g.Advance(3);
        ASSERT_EQ(Level(g), 2);
    }
    DrivenGame g(std::nullopt, 0, profile / "p");
    g.Ok({{"cmd", "start"}});
    EXPECT_NE(UserId(g), local);
    EXPECT_EQ(Level(g), 2);
}

}  // namespace
}  // namespace lexiloop
