// Share-for-help on the real game: the button from level 22 on, the popup with a fresh picture of
// the board as it stands, and the share that saves it in the profile's pictures folder (headless
// runs keep it there) with the invitation and its path on the clipboard.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/Game.h"
#include "platform/render/PixelBuffer.h"
#include "platform/ui/Text.h"
#include "play/boosters/ShareHelpPopup.h"
#include "shell/popups/PopupManager.h"
#include "shell/settings/LinkConfig.h"
#include "support/DrivenGame.h"

namespace lexiloop {
namespace {

using testing::DrivenGame;
using Json = DrivenGame::Json;
namespace fs = std::filesystem;

// Small, so that drawing every frame stays cheap; the picture is 512 x 512 whatever the window.
constexpr std::pair<int, int> WINDOW{270, 480};

std::vector<fs::path> Pictures(DrivenGame& game) {
    std::vector<fs::path> files;
    const fs::path folder = game.dir / "profile" / "Pictures" / "Lexiloop";
    if (fs::is_directory(folder))
        for (const auto& entry : fs::directory_iterator(folder)) files.push_back(entry.path());
    return files;
}

// Where a cell of level 22's 4 x 3 board sits in the picture: the board fitted between the
// picture's board limits, one tile a grid step, grid y pointing up.
int PixelX(int x) { return static_cast<int>(256 + 100 * 0.953f * (x + 0.5f - 2.0f)); }
int PixelY(int y) { return static_cast<int>(256 - 100 * (0.2f + 0.953f * (y + 0.5f - 1.5f))); }

double Brightness(const PixelBuffer& p, int x, int y) {
    const Rgba8 c = p.At(x, y);
    return (c.r + c.g + c.b) / 3.0;
}

TEST(ShareHelpScenario, TheButtonWritesAPictureOfTheBoardAsItStandsAndCopiesTheInvitation) {
    DrivenGame game(WINDOW);
    game.Ok({{"cmd", "start"}});
    game.SetLevel(22);
    ASSERT_TRUE(game.Tap("PlayButton"));
    game.Advance(3);
    // INTO runs along the middle row; TIN and NOT run down through its I and O.
    game.Ok({{"cmd", "swipe"}, {"letters", "INTO"}});
    game.Advance(2);

    ASSERT_TRUE(game.Tap("ShareHelpButton")) << game.lastError;
    game.Advance(1);
    ASSERT_EQ(game.Popups(), Json::array({"ShareHelpPopup"}));
    ASSERT_TRUE(game.Tap("ShareHelpPopup.ShareButton")) << game.lastError;
    game.Advance(1);
    // The popup stays to say where the picture went; its button then closes it.
    ASSERT_EQ(game.Popups(), Json::array({"ShareHelpPopup"}));
    const ShareHelpPopup& popup = *game.driver->session().game().popupManager->shareHelpPopup;
    const std::string told = popup.messageText->text;
    EXPECT_EQ(told.rfind("Picture saved as\n/", 0), 0u) << told;
    EXPECT_EQ(popup.shareLabel->text, "DONE");
    ASSERT_TRUE(game.Tap("ShareHelpPopup.ShareButton")) << game.lastError;
    game.Advance(1);
    EXPECT_EQ(game.Popups(), Json::array()) << "DONE closes the popup";
    const auto events = game.EventNames();
    ASSERT_GE(events.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(events.end() - 3, events.end()),
              (std::vector<std::string>{"ShareHelpFromHud", "ShareHelpButtonFromPopupClick", "HelpShared"}));

    const auto files = Pictures(game);
    ASSERT_EQ(files.size(), 1u);
    // Named from the level and the game's clock (which starts at 13:59 on 23 December).
    EXPECT_EQ(files[0].filename().string().rfind("Lexiloop-Level-22-20261223-1359", 0), 0u) << files[0];
    const PixelBuffer picture = PixelBuffer::LoadImage(files[0].string());
    ASSERT_EQ(picture.Width(), 512);
    ASSERT_EQ(picture.Height(), 512);
    // The found word's tiles are coloured, the hidden ones pale, as on the board.
    for (int x = 0; x < 4; ++x) {
        // Near its top left corner, clear of the letter and the letter's edge.
        const Rgba8 tile = picture.At(PixelX(x) - 30, PixelY(1) - 30);
        EXPECT_GT(tile.b, tile.r + 60) << "revealed tile " << x << " is the level set's blue";
    }
    for (const auto& [x, y] : {std::pair{0, 2}, std::pair{0, 0}, std::pair{3, 2}, std::pair{3, 0}})
        EXPECT_GT(Brightness(picture, PixelX(x), PixelY(y)), 200) << "hidden tile " << x << "," << y;
    // No tile where the grid has no cell.
    EXPECT_LT(Brightness(picture, PixelX(1), PixelY(0)), Brightness(picture, PixelX(0), PixelY(0)) - 10);

    const std::string clipboard = game.driver->session().game().platform().clipboard->GetText();
    EXPECT_EQ(clipboard.find("Can you find the missing words?"), 0u) << clipboard;
    // The invitation links the same store page the rating popup opens.
    EXPECT_NE(clipboard.find(std::string(" ") + LinkConfig::STORE_PAGE_URL + "\n"), std::string::npos) << clipboard;
    EXPECT_NE(clipboard.find(files[0].string()), std::string::npos) << clipboard;
    std::string shown;
    for (char c : told.substr(0, told.rfind('\n'))) shown += c == '\n' ? "" : std::string(1, c);
    EXPECT_EQ(shown, "Picture saved as" + files[0].string()) << "the whole path, broken only at its folders";
}

TEST(ShareHelpScenario, FromLevel22APictureThatCannotBeSavedIsToldInThePopupWhichStays) {
    DrivenGame game;
    game.Ok({{"cmd", "start"}});
    game.SetLevel(21);
    ASSERT_TRUE(game.Tap("PlayButton"));
    game.Advance(3);
    EXPECT_FALSE(game.Tap("ShareHelpButton")) << "not before level 22";
    EXPECT_NE(game.lastError.find("not shown"), std::string::npos) << game.lastError;
    game.Ok({{"cmd", "back"}});
    game.SetLevel(30);
    ASSERT_TRUE(game.Tap("PlayButton"));
    game.Advance(3);
    // Where the pictures folder would be there is a file, so nothing can be saved under it.
    std::ofstream(game.dir / "profile" / "Pictures") << "not a folder";
    ASSERT_TRUE(game.Tap("ShareHelpButton")) << game.lastError;
    game.Advance(1);
    ASSERT_TRUE(game.Tap("ShareHelpPopup.ShareButton")) << game.lastError;
    game.Advance(1);
    EXPECT_EQ(game.Popups(), Json::array({"ShareHelpPopup"}));
    const std::string message = game.driver->session().game().popupManager->shareHelpPopup->messageText->text;
    EXPECT_NE(message.find("could not be shared"), std::string::npos) << message;
    EXPECT_EQ(game.Count("HelpNotShared"), 1);
    EXPECT_EQ(game.Count("HelpShared"), 0);
    ASSERT_TRUE(game.Tap("ShareHelpPopup.CloseButton")) << game.lastError;
    game.Advance(1);
    EXPECT_EQ(game.Popups(), Json::array());
    EXPECT_EQ(game.State()["state"], "Playing");
}

}  // namespace
}  // namespace lexiloop
