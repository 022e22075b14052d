#include "services/cloud/FirebaseAuthManager.h"

#include <gtest/gtest.h>

#include "app/Game.h"
#include "platform/Log.h"

namespace lexiloop {
namespace {

void Pump(Game& game) {
    while (game.RunMainThreadWork() > 0) {
    }
}

// Connects a game-services account on the game's profile the way an earlier run would have.
void ConnectedEarlier(Game& game, const std::string& name) {
    LocalGameServices earlier(*game.platform().database, *game.mainThread);
    earlier.Activate();
    earlier.SetInteractiveChoice(name);
    earlier.Authenticate(false, [](SignInStatus) {});
    Pump(game);
}

class FirebaseAuthManagerTest : public ::testing::Test {
protected:
    FirebaseAuthManagerTest() : game(PlatformServices::ForTests()), auth(*game.firebaseAuthManager) {
        Log::SetStderrEnabled(false);
        auth.Init();
    }
    ~FirebaseAuthManagerTest() override { Log::SetStderrEnabled(true); }

    // Signs in anonymously and returns the new user's id.
    std::string Anonymous() {
        auth.SignInAnonymous([] {}, [] {});
        Pump(game);
        return auth.GetUserId();
    }

    Game game;
    FirebaseAuthManager& auth;
};

TEST_F(FirebaseAuthManagerTest, InitialSignInTakesTheRightRoad) {
    enum class Expect { NoUser, Anonymous, Account, NotLoggedIn };
    const struct {
        const char* name;
        bool online;
        bool accountBefore;
        bool credentialFails;
        bool anonymousFails;
        Expect expect;
    } cases[] = {
        {"offline", false, true, false, false, Expect::NoUser},
        {"no account", true, false, false, false, Expect::Anonymous},
        {"silent sign-in", true, true, false, false, Expect::Account},
        {"credential fails", true, true, true, false, Expect::Anonymous},
        {"everything fails", true, false, false, true, Expect::NotLoggedIn},
    };
    for (const auto& c : cases) {
        Game fresh(PlatformServices::ForTests());
        fresh.platform().online = c.online;
        fresh.platform().preferences->SetString("UserId", "storedId");
        if (c.accountBefore) ConnectedEarlier(fresh, "ada");
        using Op = LocalCloudAuth::Operation;
        if (c.credentialFails) fresh.cloudAuth->FailNext(Op::SignInWithCredential, CloudTaskStatus::Faulted);
        if (c.anonymousFails) fresh.cloudAuth->FailNext(Op::SignInAnonymously, CloudTaskStatus::Faulted);
        FirebaseAuthManager& manager = *fresh.firebaseAuthManager;
        manager.Init();
        manager.InitialSignIn();
        Pump(fresh);
        SCOPED_TRACE(c.name);
        EXPECT_EQ(manager.isLoggedIn, c.expect != Expect::NotLoggedIn);
        EXPECT_EQ(manager.User.has_value(), c.expect == Expect::Anonymous || c.expect == Expect::Account);
        if (manager.User) {
            EXPECT_EQ(manager.User->isAnonymous, c.expect == Expect::Anonymous);
        }
        // Only the credential sign-in stores the id; the start-up stores it otherwise.
        EXPECT_EQ(fresh.platform().preferences->GetString("UserId"),
                  c.expect == Expect::Account ? manager.User->userId : "storedId");
        EXPECT_EQ(manager.GetUserId(), manager.User ? manager.User->userId : "storedId");
    }
}

TEST_F(FirebaseAuthManagerTest, ConnectingAFreeAccountKeepsTheUserId) {
    const std::string id = Anonymous();
    game.gameServices->SetInteractiveChoice("ada");
    int successes = 0;
    auth.LoginGooglePlayGames([&] { ++successes; }, [] { ADD_FAILURE() << "fail"; });
    Pump(game);
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(auth.GetUserId(), id);
    EXPECT_TRUE(auth.IsGooglePlayGamesAuthenticated());
    EXPECT_EQ(auth.User->displayName, "ada");
}

TEST_F(FirebaseAuthManagerTest, ConnectingAnAccountAnotherUserHoldsSwitchesToThatUser) {
    const std::string holder = Anonymous();
    game.gameServices->SetInteractiveChoice("ada");
    auth.LoginGooglePlayGames([] {}, [] {});
    Pump(game);
    // A later player on this profile, anonymous again.
    game.gameServices->SignOut();
    game.cloudAuth->SignOut();
    const std::string newcomer = Anonymous();
    ASSERT_NE(newcomer, holder);

    bool succeeded = false;
    auth.LoginGooglePlayGames([&] { succeeded = true; }, [] {});
    Pump(game);
    EXPECT_TRUE(succeeded);
    EXPECT_EQ(auth.GetUserId(), holder);
    EXPECT_EQ(game.platform().preferences->GetString("UserId"), holder);
}

TEST_F(FirebaseAuthManagerTest, TheAccountToConnectComesFromTheSetting) {
    Anonymous();
    game.platform().preferences->SetString("GameServicesAccount", "bo");
    bool succeeded = false;
    auth.LoginGooglePlayGames([&] { succeeded = true; }, [] {});
    Pump(game);
    EXPECT_TRUE(succeeded);
    ASSERT_TRUE(game.gameServices->LocalUser());
    EXPECT_EQ(game.gameServices->LocalUser()->name, "bo");
}

TEST_F(FirebaseAuthManagerTest, CancelledConnectionsFailAndKeepTheUser) {
    const std::string id = Anonymous();
    int fails = 0;
    auth.LoginGooglePlayGames([] { ADD_FAILURE(); }, [&] { ++fails; });  // no account chosen
    Pump(game);
    game.gameServices->SetInteractiveChoice("ada");
    game.cloudAuth->FailNext(LocalCloudAuth::Operation::Link, CloudTaskStatus::Cancelled);
    auth.LoginGooglePlayGames([] { ADD_FAILURE(); }, [&] { ++fails; });
    Pump(game);
    EXPECT_EQ(fails, 2);
    EXPECT_EQ(auth.GetUserId(), id);
}

TEST_F(FirebaseAuthManagerTest, SignOutReportsAtOnceAndAgainWhenUnlinked) {
    const std::string id = Anonymous();
    game.gameServices->SetInteractiveChoice("ada");
    auth.LoginGooglePlayGames([] {}, [] {});
    Pump(game);
    int successes = 0;
    auth.SignOutGooglePlayGames([&] { ++successes; }, [] { ADD_FAILURE(); });
    EXPECT_EQ(successes, 1);
    EXPECT_FALSE(auth.IsGooglePlayGamesAuthenticated());
    Pump(game);
    EXPECT_EQ(successes, 2);
    EXPECT_EQ(auth.GetUserId(), id);
    EXPECT_TRUE(auth.User->isAnonymous);
}

TEST_F(FirebaseAuthManagerTest, KeepSyncedFollowsTheGameServicesSignIn) {
    const std::string id = Anonymous();
    FirebaseDatabaseManager& database = *game.firebaseDatabaseManager;
    database.Init();
    EXPECT_TRUE(database.isReady);
    EXPECT_FALSE(game.cloudDatabase->IsKeptSynced("userlist/" + id));
    EXPECT_TRUE(game.cloudDatabase->IsPersistenceEnabled());
    game.gameServices->SetInteractiveChoice("ada");
    auth.LoginGooglePlayGames([&] { database.SetSync(); }, [] {});
    Pump(game);
    EXPECT_TRUE(game.cloudDatabase->IsKeptSynced("userlist/" + id));
}

}  // namespace
}  // namespace lexiloop
