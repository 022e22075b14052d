// The settings reached from the home screen by taps, as a player reaches them: the switches and
// what each one does, the links, the user id and connecting an account.
#include <gtest/gtest.h>

#include <string>

#include "app/Game.h"
#include "platform/RecordingUrlOpener.h"
#include "platform/audio/NullAudio.h"
#include "platform/ui/Text.h"
#include "shell/audio/MusicManager.h"
#include "shell/settings/LinkConfig.h"
#include "shell/settings/SettingsUI.h"
#include "support/DrivenGame.h"

namespace lexiloop {
namespace {

using testing::DrivenGame;
using Json = DrivenGame::Json;

// The tests ask for the game again after a restart command instead of carrying a reference across
// it.
Game& TheGame(DrivenGame& g) { return g.driver->session().game(); }
// A cast to a reference throws std::bad_cast if the platform was built with another audio class,
// so a wrong setup ends the test rather than yielding a null pointer.
const NullAudio& Audio(DrivenGame& g) { return dynamic_cast<const NullAudio&>(*TheGame(g).platform().audio); }
const std::vector<std::string>& Opened(DrivenGame& g) {
    return dynamic_cast<const RecordingUrlOpener&>(*TheGame(g).platform().urlOpener).opened;
}
Json Prefs(DrivenGame& g) { return g.Ok({{"cmd", "prefs"}})["prefs"]; }

// Brings the game from the home screen to the open settings. An ASSERT that fails in here returns
// from this helper only, so the calling test still runs on.
void OpenSettings(DrivenGame& g) {
    // Whatever greets the player at home (a gift, an event) is closed first.
    for (int i = 0; i < 3 && !g.Popups().empty(); ++i) {
        // One back key for each popup, with a second for it to close, and at most three rounds so
        // that a popup that stays open cannot loop forever.
        g.Ok({{"cmd", "back"}});
        g.Advance(1);
    }
    ASSERT_TRUE(g.Tap("SettingsButton")) << g.lastError;
    g.Advance(1);
    ASSERT_EQ(g.Popups(), Json::array({"SettingsUI"}));
}

TEST(SettingsUI, SwitchesStoreTheirValueAndActAtOnce) {
    DrivenGame game;
    game.Ok({{"cmd", "start"}});
    game.SetLevel(6);
    // Checked first because the empty list expected after the switch would prove nothing if no
    // reminder had been there to cancel.
    ASSERT_FALSE(game.Ok({{"cmd", "notifications"}})["notifications"].empty()) << "a reminder is pending";
    OpenSettings(game);
    // Likewise the music has to be playing now for its silence further down to mean anything.
    ASSERT_TRUE(TheGame(game).musicManager->IsPlaying());

    // One tap flips a switch, so this turns all four off only because they start out on; the
    // stored zeros below confirm it.
    for (const char* toggle : {"soundToggle", "musicToggle", "ambientToggle", "notificationsToggle"})
        ASSERT_TRUE(game.Tap(std::string("SettingsUI.") + toggle)) << toggle << ": " << game.lastError;
    const Json prefs = Prefs(game);
    EXPECT_EQ(prefs["Sound"], 0);
    EXPECT_EQ(prefs["Music"], 0);
    EXPECT_EQ(prefs["Ambient"], 0);
    EXPECT_EQ(prefs["Notifications"], 0);
    EXPECT_FALSE(TheGame(game).musicManager->IsPlaying());
    EXPECT_FALSE(TheGame(game).ambientSoundManager->IsPlaying());
    EXPECT_EQ(game.Ok({{"cmd", "notifications"}})["notifications"], Json::array());

    // Closing the popup and starting a level would each play an effect.
    const std::size_t effects = Audio(game).PlayedEffects().size();
    // The count above was taken with the sound already off, so effects played by opening the
    // settings or by the switches do not disturb it. Only what comes after it can make the sizes
    // differ.
    ASSERT_TRUE(game.Tap("SettingsUI.backButton")) << game.lastError;
    game.Advance(1);
    ASSERT_TRUE(game.Tap("PlayButton")) << game.lastError;
    game.Advance(2);
    EXPECT_EQ(Audio(game).PlayedEffects().size(), effects) << "no effect plays with the sound off";
    EXPECT_EQ(game.Ok({{"cmd", "notifications"}})["notifications"], Json::array()) << "none scheduled while off";

    // After a restart the switches show what was stored, and turning music on starts it again.
    game.Ok({{"cmd", "restart"}});
    // Asked before the settings are opened, so the stored value must have been applied at the
    // start and not by the popup.
    EXPECT_FALSE(TheGame(game).musicManager->IsPlaying());
    OpenSettings(game);
    // This also tests what the switch shows: had it come up as on after the restart, the tap would
    // have turned music off and stored 0.
    ASSERT_TRUE(game.Tap("SettingsUI.musicToggle")) << game.lastError;
    EXPECT_TRUE(TheGame(game).musicManager->IsPlaying());
    EXPECT_EQ(Prefs(game)["Music"], 1);
    // Turning one switch back on must leave the others as they were stored.
    EXPECT_EQ(Prefs(game)["Sound"], 0);
}

TEST(SettingsUI, DarkModeTintsTheLiveBackground) {
    DrivenGame game;
    game.Ok({{"cmd", "start"}});
    game.SetLevel(5);
    OpenSettings(game);
    // This reference stays good through the whole test, as no restart follows, and it lets each
    // tap be checked on the background in use while the settings are still open.
    BackgroundController& background = *TheGame(game).backgroundController;
    EXPECT_FALSE(background.darkMode);
    ASSERT_TRUE(game.Tap("SettingsUI.darkModeToggle")) << game.lastError;
    EXPECT_TRUE(background.darkMode);
    EXPECT_EQ(Prefs(game)["DarkMode"], 1);
    ASSERT_TRUE(game.Tap("SettingsUI.contrastModeToggle")) << game.lastError;
    EXPECT_EQ(Prefs(game)["ContrastMode"], 1);
    ASSERT_TRUE(game.Tap("SettingsUI.darkModeToggle")) << game.lastError;
    // Dark mode goes off again although contrast mode is still on, so the two settings do not hold
    // each other.
    EXPECT_FALSE(background.darkMode);
}

TEST(SettingsUI, TheUserIdCopiesAndTheLinksOpenOnceFromConfiguration) {
    DrivenGame game;
    game.Ok({{"cmd", "start"}});
    game.SetLevel(5);
    // Opening twice binds the links once.
    OpenSettings(game);
    ASSERT_TRUE(game.Tap("SettingsUI.backButton"));
    game.Advance(1);
    OpenSettings(game);

    ASSERT_TRUE(game.Tap("SettingsUI.userIdButton")) << game.lastError;
    const std::string id = TheGame(game).firebaseAuthManager->GetUserId();
    // Without this, an empty id would match an empty clipboard and the next check would pass for
    // nothing.
    ASSERT_FALSE(id.empty());
    EXPECT_EQ(TheGame(game).platform().clipboard->GetText(), id);

    ASSERT_TRUE(game.Tap("SettingsUI.termsButton"));
    ASSERT_TRUE(game.Tap("SettingsUI.privacyPolicyButton"));
    ASSERT_TRUE(game.Tap("SettingsUI.supportButton"));
    // Three taps and three addresses. If each of the two openings had bound the buttons anew,
    // every tap would open its link twice and the count would be 6.
    ASSERT_EQ(Opened(game).size(), 3u);
    // A release sets its own addresses at build time; the tests follow them.
    EXPECT_EQ(Opened(game)[0], LinkConfig::TERMS_URL);
    EXPECT_EQ(Opened(game)[1], LinkConfig::PRIVACY_POLICY_URL);
    // The subject is percent-encoded, as a mailto address requires: %5B and %5D are the square
    // brackets and %20 is a space, so it reads "[LexiLoop] Support Request for" followed by the
    // user id.
    EXPECT_EQ(Opened(game)[2], std::string("mailto:") + LinkConfig::SUPPORT_EMAIL +
                                   "?subject=%5BLexiLoop%5D%20Support%20Request%20for%20" + id + "&body=");
}

// Another computer's player connected the account at `cloudLevel`; this one plays anonymously
// at `deviceLevel` and connects the same account from the settings.
TEST(SettingsUI, ConnectingAnAccountKeepsTheHigherProgress) {
    const struct {
        // The higher level is tried once on each side and then both equal, so neither always
        // taking the account's level nor always keeping the device's would pass.
        int cloudLevel, deviceLevel, expected;
    } cases[] = {{40, 55, 55}, {55, 40, 55}, {30, 30, 30}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.cloudLevel) + " with the account, " + std::to_string(c.deviceLevel) + " here");
        DrivenGame game;
        game.Ok({{"cmd", "start"}});
        // Has to come before the sign-in: with no account named the chooser counts as cancelled.
        // It is set once and serves both connections, including the one after the restart.
        game.Ok({{"cmd", "setPref"}, {"key", "GameServicesAccount"}, {"value", "ada"}});
        game.SetLevel(c.cloudLevel);
        OpenSettings(game);
        ASSERT_TRUE(game.Tap("SettingsUI.googlePlaySignInButton")) << game.lastError;
        game.Advance(2);
        // Copied into a string because the game is restarted before it is compared.
        const std::string accountUser = TheGame(game).firebaseAuthManager->GetUserId();
        // The other computer: signed out of everything, so it starts as a new anonymous player.
        TheGame(game).gameServices->SignOut();
        // Both services are signed out before the restart, so that the next start finds no earlier
        // identity to resume.
        TheGame(game).cloudAuth->SignOut();
        game.Ok({{"cmd", "restart"}});
        // If the old user were still signed in, the second connection would have no two progresses
        // to bring together and the rest would prove nothing.
        ASSERT_NE(TheGame(game).firebaseAuthManager->GetUserId(), accountUser);
        game.SetLevel(c.deviceLevel);
        OpenSettings(game);
        EXPECT_EQ(TheGame(game).popupManager->settingsUI->googlePlaySignInButtonText->text, "CONNECT");

        ASSERT_TRUE(game.Tap("SettingsUI.googlePlaySignInButton")) << game.lastError;
        game.Advance(2);
        // The device gives up its new anonymous id and takes over the user that the account was
        // connected to first.
        EXPECT_EQ(TheGame(game).firebaseAuthManager->GetUserId(), accountUser);
        EXPECT_EQ(game.Popups(), Json::array()) << "the settings close";
        EXPECT_EQ(game.State()["state"], "Intro");
        EXPECT_EQ(game.Displayed("Level"), c.expected);
        // Shown and stored level are checked separately, since a merge could update one and miss
        // the other. With 40 on the account and 55 here, both must read 55.
        EXPECT_EQ(game.Stored("Level"), c.expected);
        game.Ok({{"cmd", "restart"}});
        EXPECT_EQ(game.Stored("Level"), c.expected) << "the account's saved game holds it";
        OpenSettings(game);
        EXPECT_EQ(TheGame(game).popupManager->settingsUI->googlePlaySignInButtonText->text, "CONNECTED");
        // Tap succeeds because the button can still be pressed. That nothing happens is seen from
        // the settings staying open, whereas a real connection closes them.
        EXPECT_TRUE(game.Tap("SettingsUI.googlePlaySignInButton")) << "tapping again does nothing";
        game.Advance(1);
        EXPECT_EQ(game.Popups(), Json::array({"SettingsUI"}));
    }
}

TEST(SettingsUI, AConnectionThatFindsNoAccountHidesTheBusyOverlayAndSaysWhy) {
    DrivenGame game;
    game.Ok({{"cmd", "start"}});
    game.SetLevel(20);
    OpenSettings(game);  // no account named and no cloud server
    ASSERT_TRUE(game.Tap("SettingsUI.googlePlaySignInButton")) << game.lastError;
    game.Advance(1);
    EXPECT_FALSE(TheGame(game).popupManager->settingsUI->LoadingArea->activeSelf());
    EXPECT_EQ(game.Popups(), Json::array({"SettingsUI", "NoticePopup"}));
    EXPECT_EQ(game.Stored("Level"), 20);
    EXPECT_TRUE(game.Tap("NoticePopup.okButton")) << game.lastError;
    game.Advance(1);
    EXPECT_TRUE(game.Tap("SettingsUI.backButton")) << game.lastError;
}

}  // namespace
}  // namespace lexiloop
