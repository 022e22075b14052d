#include "services/cloud/FirebaseAuthManager.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "app/Game.h"
#include "core/flow/GameLoader.h"
#include "platform/Log.h"
#include "platform/storage/SqlitePreferences.h"
#include "support/TempDir.h"

namespace lexiloop {
namespace {

// Sign-ins go through several queued steps, each of which may queue the next, so this repeats
// until nothing was left to run.
void Pump(Game& game) {
    while (game.RunMainThreadWork() > 0) {
    }
}

// Connects a game-services account on the game's profile the way an earlier run would have.
void ConnectedEarlier(Game& game, const std::string& name) {
    // A second service object over the same database and main-thread queue; what it leaves for the
    // game is what it stored there.
    LocalGameServices earlier(*game.platform().database, *game.mainThread);
    earlier.Activate();
    earlier.SetInteractiveChoice(name);
    earlier.Authenticate(false, [](SignInStatus) {});
    // Pumped while `earlier` is still alive, so that work queued by Authenticate does not run
    // after the object is gone.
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
        // The callbacks are empty because callers judge the result by the returned id.
        auth.SignInAnonymous([] {}, [] {});
        Pump(game);
        return auth.GetUserId();
    }

    // Must stay declared before `auth`: members are built in this order, and the reference is
    // bound to an object the game owns.
    Game game;
    FirebaseAuthManager& auth;
};

// The services of a game on the profile database in `dir`, which later games on it share.
PlatformServices OnProfile(const testing::TempDir& dir, bool online) {
    auto services = PlatformServices::ForTests(LEXILOOP_TEST_FIXTURES);
    std::string error;
    services.database = Database::Open(dir / "lexiloop.db", error);
    // ASSERT macros need a function returning void, so a failed open is thrown instead, which
    // gtest reports as a test failure.
    if (!services.database) throw std::runtime_error(error);
    // Preferences go into the profile database too, so a "UserId" kept by one game is there for
    // the next one. The database has to be open before this.
    services.preferences = std::make_unique<SqlitePreferences>(*services.database);
    services.online = online;
    return services;
}

// Runs the start-up as the app does until it is done, or for ten seconds when it cannot be.
void RunStartUp(Game& game) {
    // Running out of frames is not reported: the function just returns, and the caller's
    // expectations have to notice that the start-up never finished.
    for (int frame = 0; frame < 600; ++frame) {
        // Looked up again each frame, since the loader may not be in the scene yet.
        auto* loader = game.engine->scene().root().GetComponentInChildren<GameLoader>(true);
        if (loader && loader->isDone) return;
        game.engine->Step(Engine::kFixedStep);
    }
}

TEST_F(FirebaseAuthManagerTest, InitialSignInTakesTheRightRoad) {
    enum class Expect { NoUser, Anonymous, Account, NotLoggedIn };
    const struct {
        const char* name;
        bool online;
        bool startedBefore;  // an earlier start on this profile, online
        bool accountBefore;
        bool credentialFails;
        bool anonymousFails;
        Expect expect;
    } cases[] = {
        {"offline", false, true, true, false, false, Expect::NoUser},
        {"offline, never started", false, false, false, false, false, Expect::NoUser},
        {"no account", true, false, false, false, false, Expect::Anonymous},
        {"silent sign-in", true, false, true, false, false, Expect::Account},
        {"credential fails", true, false, true, true, false, Expect::Anonymous},
        {"everything fails", true, false, false, false, true, Expect::NotLoggedIn},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testing::TempDir dir;
        std::string earlierId;
        if (c.startedBefore) {
            Game earlier(OnProfile(dir, true), GameStart::LoadingScene);
            RunStartUp(earlier);
            earlierId = earlier.firebaseAuthManager->GetUserId();
            ASSERT_FALSE(earlierId.empty());
        }
        Game fresh(OnProfile(dir, c.online), GameStart::LoadingScene);
        if (c.accountBefore) ConnectedEarlier(fresh, "ada");
        using Op = LocalCloudAuth::Operation;
        if (c.credentialFails) fresh.cloudAuth->FailNext(Op::SignInWithCredential, CloudTaskStatus::Faulted);
        if (c.anonymousFails) fresh.cloudAuth->FailNext(Op::SignInAnonymously, CloudTaskStatus::Faulted);
        RunStartUp(fresh);
        FirebaseAuthManager& manager = *fresh.firebaseAuthManager;
        EXPECT_EQ(manager.isLoggedIn, c.expect != Expect::NotLoggedIn);
        EXPECT_EQ(manager.User.has_value(), c.expect == Expect::Anonymous || c.expect == Expect::Account);
        if (manager.User) {
            EXPECT_EQ(manager.User->isAnonymous, c.expect == Expect::Anonymous);
        }
        // Whichever sign-in made the user, its id is kept for the starts without network; those
        // answer the id the last online start kept, and the very first plays on an id of its own.
        std::string expected = manager.User ? manager.User->userId : earlierId;
        if (c.expect == Expect::NoUser && earlierId.empty()) {
            expected = manager.GetUserId();
            EXPECT_EQ(expected.size(), FirebaseAuthManager::LOCAL_USER_ID_LENGTH);
        }
        EXPECT_EQ(fresh.platform().preferences->GetString("UserId"), expected);
        EXPECT_EQ(manager.GetUserId(), expected);
    }
}

TEST_F(FirebaseAuthManagerTest, ConnectingAFreeAccountKeepsTheUserId) {
    const std::string id = Anonymous();
    game.gameServices->SetInteractiveChoice("ada");
    int successes = 0;
    auth.LoginGooglePlayGames([&] { ++successes; }, [] { ADD_FAILURE() << "fail"; });
    Pump(game);
    // Counted rather than flagged, so a success reported twice would show.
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
    // Both sign-outs matter: the first drops the connected account, the second the cloud user, so
    // that the next anonymous sign-in makes a new user instead of returning the holder. The
    // ASSERT_NE below confirms it.
    game.cloudAuth->SignOut();
    const std::string newcomer = Anonymous();
    ASSERT_NE(newcomer, holder);

    bool succeeded = false;
    // "ada" is still the interactive choice and already belongs to the holder, so she cannot be
    // linked to the newcomer; the manager signs in as the holder and still reports success.
    auth.LoginGooglePlayGames([&] { succeeded = true; }, [] {});
    Pump(game);
    EXPECT_TRUE(succeeded);
    EXPECT_EQ(auth.GetUserId(), holder);
    // The stored id has to follow the switch, or a later offline start would answer the newcomer's
    // id.
    EXPECT_EQ(game.platform().preferences->GetString("UserId"), holder);
}

TEST_F(FirebaseAuthManagerTest, TheAccountToConnectComesFromTheSetting) {
    Anonymous();
    // No interactive choice is made in this test, so the name "bo" can come from this preference
    // alone.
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
    // The first attempt stopped at choosing an account; this one gets past that and is cancelled
    // at the link step, which reaches the fail callback just the same.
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
    // Checked before any pump: the first success comes from inside the call itself, the second
    // once the unlinking has run. A callback passed here must therefore cope with being called
    // twice.
    EXPECT_EQ(successes, 1);
    EXPECT_FALSE(auth.IsGooglePlayGamesAuthenticated());
    Pump(game);
    EXPECT_EQ(successes, 2);
    EXPECT_EQ(auth.GetUserId(), id);
    // Unlinking the account turns the user anonymous again without replacing it, which is why the
    // id is unchanged.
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
    // SetSync is called from the success callback, when the game-services sign-in is known; the
    // Init above ran for an anonymous user and left the path unsynced.
    auth.LoginGooglePlayGames([&] { database.SetSync(); }, [] {});
    Pump(game);
    EXPECT_TRUE(game.cloudDatabase->IsKeptSynced("userlist/" + id));
}

}  // namespace
}  // namespace lexiloop
