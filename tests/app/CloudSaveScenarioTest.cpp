// Two player profiles on one lexiloop-cloud server, driven as players drive the game: the saved
// game follows the account, and a server that goes away mid-game loses nothing.
#include <gtest/gtest.h>

#include "platform/ui/Text.h"
#include "shell/popups/CloudSignInPopup.h"
#include "shell/popups/PopupManager.h"
#include "support/CloudServer.h"
#include "support/DrivenGame.h"

namespace lexiloop {
namespace {

using testing::CloudServer;
using testing::DrivenGame;

int Level(DrivenGame& g) { return g.Stored("Level"); }
std::string UserId(DrivenGame& g) { return g.Ok({{"cmd", "prefs"}})["prefs"].value("UserId", ""); }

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

}  // namespace
}  // namespace lexiloop
