// What the settings tell a player when a tap cannot do what it says, on the real game: links on a
// desktop with no program for them, and CONNECT with no cloud server.
#include <gtest/gtest.h>

#include <string>

#include "app/Game.h"
#include "platform/IClipboard.h"
#include "platform/RecordingUrlOpener.h"
#include "platform/ui/Text.h"
#include "shell/popups/NoticePopup.h"
#include "shell/popups/PopupManager.h"
#include "shell/settings/LinkConfig.h"
#include "support/DrivenGame.h"

namespace lexiloop {
namespace {

using testing::DrivenGame;
using Json = DrivenGame::Json;

const NoticePopup& Notice(DrivenGame& game) { return *game.driver->session().game().popupManager->noticePopup; }

void OpenSettings(DrivenGame& game) {
    game.Ok({{"cmd", "start"}});
    game.SetLevel(5);
    ASSERT_TRUE(game.Tap("SettingsButton")) << game.lastError;
    game.Advance(1);
}

TEST(SettingsNoticesScenario, ALinkWithNoProgramToOpenItIsCopiedAndTheNoticeSaysWhere) {
    struct Case {
        const char* button;
        std::string address;
        const char* words;
    };
    const Case cases[] = {
        {"SettingsUI.supportButton", LinkConfig::SUPPORT_EMAIL, "paste it into your mail program"},
        {"SettingsUI.privacyPolicyButton", LinkConfig::PRIVACY_POLICY_URL, "paste it into your browser"},
        {"SettingsUI.termsButton", LinkConfig::TERMS_URL, "paste it into your browser"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        DrivenGame game;
        OpenSettings(game);
        Game& g = game.driver->session().game();
        dynamic_cast<RecordingUrlOpener&>(*g.platform().urlOpener).noHandler = true;
        ASSERT_TRUE(game.Tap(c.button)) << game.lastError;
        game.Advance(1);
        ASSERT_EQ(game.Popups(), Json::array({"SettingsUI", "NoticePopup"}));
        EXPECT_EQ(g.platform().clipboard->GetText(), c.address) << "the bare address, no mail subject";
        const std::string told = Notice(game).messageText->text;
        EXPECT_NE(told.find("\n" + c.address + "\n"), std::string::npos) << told;
        EXPECT_NE(told.find(c.words), std::string::npos) << told;
        ASSERT_TRUE(game.Tap("NoticePopup.okButton")) << game.lastError;
        game.Advance(1);
        EXPECT_EQ(game.Popups(), Json::array({"SettingsUI"}));
    }
}

TEST(SettingsNoticesScenario, ALinkTheDesktopOpensTellsNothing) {
    DrivenGame game;
    OpenSettings(game);
    ASSERT_TRUE(game.Tap("SettingsUI.termsButton")) << game.lastError;
    game.Advance(1);
    EXPECT_EQ(game.Popups(), Json::array({"SettingsUI"}));
    const auto& opener = dynamic_cast<RecordingUrlOpener&>(*game.driver->session().game().platform().urlOpener);
    ASSERT_EQ(opener.opened.size(), 1u);
    EXPECT_EQ(opener.opened[0], LinkConfig::TERMS_URL);
}

TEST(SettingsNoticesScenario, ConnectWithNoCloudServerSaysHowToConnectOne) {
    DrivenGame game;
    OpenSettings(game);
    ASSERT_TRUE(game.Tap("SettingsUI.googlePlaySignInButton")) << game.lastError;
    game.Advance(1);
    ASSERT_EQ(game.Popups(), Json::array({"SettingsUI", "NoticePopup"}));
    const std::string told = Notice(game).messageText->text;
    EXPECT_EQ(Notice(game).titleText->text, "No cloud server");
    EXPECT_NE(told.find("scripts/cloud-server.sh"), std::string::npos) << told;
    EXPECT_NE(told.find("cloud = \"http://HOST:PORT\""), std::string::npos) << told;
    EXPECT_NE(told.find("lexiloop.conf"), std::string::npos) << told;
    ASSERT_TRUE(game.Tap("NoticePopup.closeButton")) << game.lastError;
    game.Advance(1);
    EXPECT_EQ(game.Popups(), Json::array({"SettingsUI"}));
}

TEST(SettingsNoticesScenario, ConnectOfflineSaysTheNetworkIsNeeded) {
    DrivenGame game;
    OpenSettings(game);
    // The network gone while the game runs (a first start needs it).
    game.driver->session().game().platform().online = false;
    ASSERT_TRUE(game.Tap("SettingsUI.googlePlaySignInButton")) << game.lastError;
    game.Advance(1);
    ASSERT_EQ(game.Popups(), Json::array({"SettingsUI", "NoticePopup"}));
    EXPECT_EQ(Notice(game).titleText->text, "Offline");
}

}  // namespace
}  // namespace lexiloop
