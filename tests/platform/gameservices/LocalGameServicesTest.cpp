/*
 * Checks the local sign-in service, which keeps the connected account in a database. Each test
 * goes through the fixture's SignIn helper, which starts an attempt, runs the main-thread queue
 * and hands back the status that arrived. Two service objects on one database stand for two runs
 * of the game, so the tests can tell what is remembered from what belongs to one run.
 */
#include "platform/gameservices/LocalGameServices.h"

#include <gtest/gtest.h>

#include <optional>

#include "platform/time/FakeClock.h"

namespace lexiloop {
namespace {

class LocalGameServicesTest : public ::testing::Test {
protected:
    LocalGameServicesTest() : db(Database::OpenInMemory()) {}

    // The status is read only after the queue has run, when the answer must have arrived; without
    // one the check fails and the fallback merely gives the caller a value.
    SignInStatus SignIn(LocalGameServices& games, bool silent) {
        std::optional<SignInStatus> status;
        games.Authenticate(silent, [&](SignInStatus s) { status = s; });
        queue.RunPending();
        EXPECT_TRUE(status);
        return status.value_or(SignInStatus::InternalError);
    }

    FakeClock clock;
    // Built from the clock, so it has to be declared after it.
    MainThreadQueue queue{clock};
    std::unique_ptr<Database> db;
};

TEST_F(LocalGameServicesTest, SilentSignInWorksOnlyForAnAccountConnectedBefore) {
    LocalGameServices games(*db, queue);
    games.Activate();
    EXPECT_EQ(SignIn(games, true), SignInStatus::Canceled);
    EXPECT_EQ(SignIn(games, false), SignInStatus::Canceled) << "no account chosen means the player cancelled";
    games.SetInteractiveChoice("ada");
    ASSERT_EQ(SignIn(games, false), SignInStatus::Success);
    const std::string playerId = games.LocalUser()->playerId;

    LocalGameServices nextRun(*db, queue);
    nextRun.Activate();
    EXPECT_FALSE(nextRun.IsAuthenticated());
    ASSERT_EQ(SignIn(nextRun, true), SignInStatus::Success);
    EXPECT_EQ(nextRun.LocalUser()->name, "ada");
    EXPECT_EQ(nextRun.LocalUser()->playerId, playerId);

    // Signing out also forgets the connected account, so the silent attempt after it is cancelled
    // as it was before the first connection.
    nextRun.SignOut();
    EXPECT_FALSE(nextRun.IsAuthenticated());
    EXPECT_EQ(SignIn(nextRun, true), SignInStatus::Canceled);
}

TEST_F(LocalGameServicesTest, FailuresAndMissingSetUpAreReported) {
    LocalGameServices games(*db, queue);
    games.SetInteractiveChoice("ada");
    EXPECT_EQ(SignIn(games, false), SignInStatus::InternalError) << "not activated";
    games.Activate();
    // Affects one attempt only: the next fails and the one after it succeeds.
    games.FailNextSignIn();
    EXPECT_EQ(SignIn(games, false), SignInStatus::InternalError);
    ASSERT_EQ(SignIn(games, false), SignInStatus::Success);
    EXPECT_EQ(games.GetServerAuthCode(), "") << "the code was not asked for at set-up";
    games.InitializeInstance(GameServicesConfig{true, false});
    const std::string code = games.GetServerAuthCode();
    ASSERT_FALSE(code.empty());
    ASSERT_TRUE(games.RedeemServerAuthCode(code));
    // A code can be redeemed once; the second try yields nothing.
    EXPECT_EQ(games.RedeemServerAuthCode(code), std::nullopt);
}

}  // namespace
}  // namespace lexiloop
