/*
 * Drives sign-in, linking, unlinking and sign-out of a cloud user, with game services supplying
 * the credentials. Results are collected after the main-thread queue has run, mostly through
 * Finish, which starts a call, runs the queue and hands back what the callback received. Both
 * providers work over the same database and queue, so building them again over the same database
 * file acts as a restart of the program.
 */
#include "platform/cloud/LocalCloudAuth.h"

#include <gtest/gtest.h>

#include <optional>

#include "platform/time/FakeClock.h"
#include "support/TempDir.h"

namespace lexiloop {
namespace {

// One profile database with the cloud and game-services providers over it.
struct Providers {
    // games is declared before auth and so is built first, which auth relies on because its
    // constructor takes games. Activation and configuration happen here so that a test can
    // authenticate straight away.
    Providers(Database& db, MainThreadQueue& queue) : games(db, queue), auth(db, queue, games) {
        games.Activate();
        games.InitializeInstance(GameServicesConfig{true, false});
    }
    LocalGameServices games;
    LocalCloudAuth auth;
};

class LocalCloudAuthTest : public ::testing::Test {
protected:
    LocalCloudAuthTest() : db(Database::OpenInMemory()), providers(*db, queue) {}

    // Takes a callable that starts one operation with the completion callback it is given. The
    // callback writes to a local variable, so it has to fire during the queue run below. If it
    // does not, the check fails and an empty AuthResult is returned, so that callers still get a
    // value.
    template <class Start>
    AuthResult Finish(Start start) {
        std::optional<AuthResult> result;
        start([&](const AuthResult& r) { result = r; });
        queue.RunPending();
        EXPECT_TRUE(result);
        return result.value_or(AuthResult{});
    }

    // With an anonymous user already signed in, this returns that same user. After a sign-out, or
    // when the current user is bound to an account, it makes a new one.
    AuthResult Anonymous() {
        return Finish([&](auto cb) { providers.auth.SignInAnonymouslyAsync(cb); });
    }

    // Signs in to game services as `name` and returns a fresh credential for it.
    GameServicesCredential Account(const std::string& name) {
        // The name is set first so that Authenticate signs in with it. The queue then has to run
        // to finish the sign-in before a server code is asked for.
        providers.games.SetInteractiveChoice(name);
        providers.games.Authenticate(false, [](SignInStatus) {});
        queue.RunPending();
        return GameServicesCredential{providers.games.GetServerAuthCode()};
    }

    // The order of these members matters: the queue needs the clock, and the providers need the
    // database and the queue. Each is built after what it uses and destroyed before it.
    FakeClock clock;
    MainThreadQueue queue{clock};
    std::unique_ptr<Database> db;
    Providers providers;
};

TEST_F(LocalCloudAuthTest, AnonymousUserHasA28CharacterIdAndStaysUntilSignOut) {
    const AuthResult result = Anonymous();
    ASSERT_EQ(result.status, CloudTaskStatus::Completed);
    ASSERT_TRUE(result.user);
    EXPECT_EQ(result.user->userId.size(), 28u);
    EXPECT_TRUE(result.user->isAnonymous);
    ASSERT_TRUE(providers.auth.CurrentUser());
    EXPECT_EQ(providers.auth.CurrentUser()->userId, result.user->userId);
    EXPECT_EQ(Anonymous().user->userId, result.user->userId);
    providers.auth.SignOut();
    EXPECT_NE(Anonymous().user->userId, result.user->userId);
}

TEST_F(LocalCloudAuthTest, CurrentUserSurvivesARestart) {
    testing::TempDir dir;
    std::string error;
    std::string userId;
    {
        // The inner block destroys the providers and then the database, so the second opening
        // below can only know the user from the file.
        auto disk = Database::Open(dir / "p.db", error);
        ASSERT_NE(disk, nullptr) << error;
        Providers first(*disk, queue);
        first.auth.SignInAnonymouslyAsync([&](const AuthResult& r) { userId = r.user->userId; });
        queue.RunPending();
    }
    auto disk = Database::Open(dir / "p.db", error);
    Providers second(*disk, queue);
    ASSERT_TRUE(second.auth.CurrentUser());
    EXPECT_EQ(second.auth.CurrentUser()->userId, userId);
    second.auth.SignOut();
    EXPECT_FALSE(second.auth.CurrentUser());
}

TEST_F(LocalCloudAuthTest, CredentialSignInFindsTheUserBoundToTheAccount) {
    // Account runs the queue itself, but as an argument it is evaluated before the sign-in starts.
    // The run inside Finish is therefore left to deliver the sign-in.
    const AuthResult first = Finish([&](auto cb) { providers.auth.SignInWithCredentialAsync(Account("ada"), cb); });
    ASSERT_EQ(first.status, CloudTaskStatus::Completed);
    EXPECT_FALSE(first.user->isAnonymous);
    EXPECT_EQ(first.user->displayName, "ada");
    // Moves the current user away from ada, so the next sign-in has to find the stored binding and
    // cannot just return whoever is signed in.
    Anonymous();
    const AuthResult again = Finish([&](auto cb) { providers.auth.SignInWithCredentialAsync(Account("ada"), cb); });
    EXPECT_EQ(again.user->userId, first.user->userId);
    EXPECT_EQ(providers.auth.CurrentUser()->userId, first.user->userId);
}

TEST_F(LocalCloudAuthTest, ACodeWorksOnceAndAnInventedOneNever) {
    const GameServicesCredential credential = Account("ada");
    EXPECT_EQ(Finish([&](auto cb) { providers.auth.SignInWithCredentialAsync(credential, cb); }).status,
              CloudTaskStatus::Completed);
    // The first sign-in spent the code, so the very same credential now faults.
    EXPECT_EQ(Finish([&](auto cb) { providers.auth.SignInWithCredentialAsync(credential, cb); }).status,
              CloudTaskStatus::Faulted);
    EXPECT_EQ(Finish([&](auto cb) { providers.auth.SignInWithCredentialAsync({"made-up"}, cb); }).status,
              CloudTaskStatus::Faulted);
}

TEST_F(LocalCloudAuthTest, LinkKeepsTheIdUnlessAnotherUserHoldsTheAccount) {
    const std::string holder = Anonymous().user->userId;
    const AuthResult linked = Finish([&](auto cb) { providers.auth.LinkWithCredentialAsync(Account("ada"), cb); });
    ASSERT_EQ(linked.status, CloudTaskStatus::Completed);
    EXPECT_EQ(linked.user->userId, holder);
    EXPECT_FALSE(linked.user->isAnonymous);

    // The current user is bound to ada by now, so this makes a second user, for whom that account
    // is already taken.
    const std::string other = Anonymous().user->userId;
    const AuthResult refused = Finish([&](auto cb) { providers.auth.LinkWithCredentialAsync(Account("ada"), cb); });
    EXPECT_EQ(refused.status, CloudTaskStatus::Faulted);
    // A refused link does not switch to the user who holds the account.
    EXPECT_EQ(providers.auth.CurrentUser()->userId, other);

    const AuthResult unlinked = Finish([&](auto cb) { providers.auth.UnlinkAsync(GameServicesCredential::PROVIDER_ID, cb); });
    EXPECT_EQ(unlinked.status, CloudTaskStatus::Faulted) << "the other user holds no link";
}

TEST_F(LocalCloudAuthTest, UnlinkFreesTheAccountForAnotherUser) {
    Anonymous();
    Finish([&](auto cb) { providers.auth.LinkWithCredentialAsync(Account("ada"), cb); });
    const AuthResult unlinked = Finish([&](auto cb) { providers.auth.UnlinkAsync(GameServicesCredential::PROVIDER_ID, cb); });
    ASSERT_EQ(unlinked.status, CloudTaskStatus::Completed);
    EXPECT_TRUE(unlinked.user->isAnonymous);
    // Unlinking made the user anonymous again. Without this sign-out the next call would return
    // that same user, and no second user would take over the account.
    providers.auth.SignOut();
    const std::string other = Anonymous().user->userId;
    const AuthResult linked = Finish([&](auto cb) { providers.auth.LinkWithCredentialAsync(Account("ada"), cb); });
    EXPECT_EQ(linked.status, CloudTaskStatus::Completed);
    EXPECT_EQ(linked.user->userId, other);
}

TEST_F(LocalCloudAuthTest, InjectedOutcomesEndTheNextCallAndChangeNothing) {
    using Op = LocalCloudAuth::Operation;
    // Each row pairs an operation with the outcome to inject; all rows run against the one
    // anonymous user created below.
    const struct { Op op; CloudTaskStatus status; } cases[] = {
        {Op::SignInAnonymously, CloudTaskStatus::Cancelled}, {Op::SignInAnonymously, CloudTaskStatus::Faulted},
        {Op::SignInWithCredential, CloudTaskStatus::Cancelled}, {Op::Link, CloudTaskStatus::Faulted},
        {Op::Link, CloudTaskStatus::Cancelled}, {Op::Unlink, CloudTaskStatus::Cancelled},
    };
    const std::string userId = Anonymous().user->userId;
    for (const auto& c : cases) {
        providers.auth.FailNext(c.op, c.status, "no");
        AuthResult result;
        switch (c.op) {
            // Without the injected outcome this would complete and return the current user, so the
            // missing user below shows that the injection took effect.
            case Op::SignInAnonymously: result = Anonymous(); break;
            case Op::SignInWithCredential:
                result = Finish([&](auto cb) { providers.auth.SignInWithCredentialAsync(Account("bo"), cb); });
                break;
            case Op::Link: result = Finish([&](auto cb) { providers.auth.LinkWithCredentialAsync(Account("bo"), cb); }); break;
            // This user holds no link, which by itself would give Faulted; getting Cancelled shows
            // that the injected outcome comes first.
            case Op::Unlink: result = Finish([&](auto cb) { providers.auth.UnlinkAsync("x", cb); }); break;
        }
        EXPECT_EQ(result.status, c.status);
        EXPECT_FALSE(result.user);
        EXPECT_EQ(providers.auth.CurrentUser()->userId, userId);
    }
}

}  // namespace
}  // namespace lexiloop
