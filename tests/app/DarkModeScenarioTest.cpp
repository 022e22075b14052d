// Dark mode on the real game: switching it on in the settings dims the panels as well as the
// picture, the open settings panel at once and a dialog opened later too, and off restores them.
#include <gtest/gtest.h>

#include "app/Game.h"
#include "platform/engine/Node.h"
#include "platform/ui/Image.h"
#include "shell/popups/PopupManager.h"
#include "shell/popups/QuitConfirmationUI.h"
#include "shell/settings/SettingsUI.h"
#include "support/DrivenGame.h"

namespace lexiloop {
namespace {

using testing::DrivenGame;
using Json = DrivenGame::Json;

Color PanelOf(const Popup& popup) { return popup.node().Find("Panel")->GetComponent<Image>()->color; }

TEST(DarkModeScenario, SwitchingItOnDimsThePanelsAndOffRestoresThem) {
    DrivenGame game;
    game.Ok({{"cmd", "start"}});
    game.SetLevel(5);
    PopupManager& popups = *game.driver->session().game().popupManager;
    ASSERT_TRUE(game.Tap("SettingsButton")) << game.lastError;
    game.Advance(1);
    const Color light = PanelOf(*popups.settingsUI);
    ASSERT_TRUE(game.Tap("SettingsUI.darkModeToggle")) << game.lastError;
    game.Advance(0.2);
    const Color dark = PanelOf(*popups.settingsUI);
    EXPECT_LT(dark.r, light.r * 0.9f) << "the open panel dims at once";
    EXPECT_LT(dark.g, light.g * 0.9f);
    EXPECT_FLOAT_EQ(dark.a, light.a);

    // A dialog opened afterwards comes dimmed, and after a restart too.
    ASSERT_TRUE(game.Tap("SettingsUI.backButton")) << game.lastError;
    game.Advance(1);
    game.Ok({{"cmd", "restart"}});
    game.Advance(2);
    game.Ok({{"cmd", "back"}});
    game.Advance(1);
    ASSERT_EQ(game.Popups(), Json::array({"QuitConfirmationUI"}));
    EXPECT_FLOAT_EQ(PanelOf(*game.driver->session().game().popupManager->quitConfirmationUI).r, dark.r);
    game.Ok({{"cmd", "back"}});
    game.Advance(1);

    ASSERT_TRUE(game.Tap("SettingsButton")) << game.lastError;
    game.Advance(1);
    ASSERT_TRUE(game.Tap("SettingsUI.darkModeToggle")) << game.lastError;
    game.Advance(0.2);
    EXPECT_FLOAT_EQ(PanelOf(*game.driver->session().game().popupManager->settingsUI).r, light.r);
}

}  // namespace
}  // namespace lexiloop
