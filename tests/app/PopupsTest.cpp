// Every popup the game has, reached as a player reaches it and answered by a press through the
// engine's input: drawn, on top of what it covers, and with a button that takes the tap.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/Game.h"
#include "platform/engine/Camera.h"
#include "platform/render/PixelBuffer.h"
#include "platform/storage/DiskFaults.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "play/wheel/LetterSwipeController.h"
#include "shell/popups/PopupManager.h"
#include "shell/popups/WelcomeGiftPopup.h"
#include "support/CloudServer.h"
#include "support/DrivenGame.h"

namespace lexiloop {
namespace {

using testing::DrivenGame;
using Json = DrivenGame::Json;

// Small, so that drawing every frame stays cheap.
constexpr std::pair<int, int> WINDOW{270, 480};

PixelBuffer Picture(DrivenGame& game, const std::string& name) {
    const std::string path = (game.dir / (name + ".png")).string();
    game.Ok({{"cmd", "screenshot"}, {"path", path}});
    return PixelBuffer::LoadImage(path);
}

double ChangedShare(const PixelBuffer& a, const PixelBuffer& b) {
    if (a.Width() != b.Width() || a.Height() != b.Height() || a.Width() == 0) return 1;
    long changed = 0;
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x) changed += !(a.At(x, y) == b.At(x, y));
    return static_cast<double>(changed) / (static_cast<double>(a.Width()) * a.Height());
}

// Where a button's middle lands on the screen, as a press would aim at it.
Vector2 ScreenPoint(const Button& button) {
    const Node& node = button.node();
    const Vector2 world = node.LocalToWorld().Apply(node.rectTransform()->rect().center());
    return node.GetComponentInParent<Canvas>()->viewCamera().WorldToScreenPoint({world.x, world.y, 0});
}

struct PopupCase {
    const char* popup;
    std::function<void(DrivenGame&)> setUp;  // brings the game to the screen the popup opens over
    std::function<void(DrivenGame&)> open;   // what the player does to open it
    const char* button;                      // the button that answers it
    Json popupsAfter;                        // what is still up once it has been answered
    int damagedLevel = 0;                    // a progress level whose file is damaged
    bool failingDisk = false;                // the profile's disk can be made to refuse writes
    bool cloud = false;                      // the game runs on a lexiloop-cloud server
};

void Home(DrivenGame& g) { g.SetLevel(5); }
std::function<void(DrivenGame&)> Typed(const char* text) {
    return [text](DrivenGame& g) { g.Ok({{"cmd", "type"}, {"text", text}}); };
}

void AtLevel22(DrivenGame& g) {
    g.SetLevel(22);
    ASSERT_TRUE(g.Tap("PlayButton"));
}
std::function<void(DrivenGame&)> TapIt(const char* target) {
    return [target](DrivenGame& g) { ASSERT_TRUE(g.Tap(target)) << g.lastError; };
}
// The shop, opened by the coin counter on the home screen.
void Shop(DrivenGame& g) {
    Home(g);
    ASSERT_TRUE(g.Tap("CoinHud")) << g.lastError;
}
// Buys the smallest pack through the store's sheet.
void BuySmallestPack(DrivenGame& g) {
    ASSERT_TRUE(g.Tap("coins_500")) << g.lastError;
    g.Advance(0.5);
    ASSERT_TRUE(g.Tap("StoreSheet.buyButton")) << g.lastError;
}
// A level-85 player on `day` (a local date-time) whose event popup, opened as the event started, is closed.
std::function<void(DrivenGame&)> EventRunning(const char* day, const char* popup) {
    return [day, popup](DrivenGame& g) {
        g.Ok({{"cmd", "clock"}, {"local", day}});
        g.SetLevel(85);
        ASSERT_TRUE(g.Tap(std::string(popup) + ".backButton")) << g.lastError;
    };
}
void TapEventButton(DrivenGame& g) { ASSERT_TRUE(g.Tap("WeeklyEventButton")) << g.lastError; }

const PopupCase CASES[] = {
    // Leaving the shop with an ad loaded offers it.
    {"ShopUI", Home, [](DrivenGame& g) { ASSERT_TRUE(g.Tap("CoinHud")) << g.lastError; }, "ShopUI.backButton",
     Json::array({"RewardedAdPopup"})},
    // The shop closes as the purchase is paid.
    {"PaymentSuccessfulUI", Home,
     [](DrivenGame& g) {
         ASSERT_TRUE(g.Tap("CoinHud")) << g.lastError;
         g.Advance(1);
         BuySmallestPack(g);
     },
     "PaymentSuccessfulUI.backButton", Json::array()},
    // The shop closes as it offers the ad.
    {"RewardedAdPopup", Home,
     [](DrivenGame& g) {
         ASSERT_TRUE(g.Tap("CoinHud")) << g.lastError;
         g.Advance(1);
         ASSERT_TRUE(g.Tap("ShopUI.backButton")) << g.lastError;
     },
     "RewardedAdPopup.closeButton", Json::array()},
    {"SpecialOfferPopup", [](DrivenGame& g) { g.SetLevel(15); },
     [](DrivenGame& g) { ASSERT_TRUE(g.Tap("PlayButton")) << g.lastError; }, "SpecialOfferPopup.backButton",
     Json::array()},
    {"PaymentFailUI",
     [](DrivenGame& g) {
         g.Ok({{"cmd", "setPref"}, {"key", "SandboxStoreNextPurchase"}, {"value", "decline"}});
         Shop(g);
     },
     BuySmallestPack, "PaymentFailUI.okButton", Json::array({"ShopUI"})},
    {"QuitConfirmationUI", Home, [](DrivenGame& g) { g.Ok({{"cmd", "back"}}); }, "QuitConfirmationUI.NoButton",
     Json::array()},
    {"MarketingIntroPopup", Home, Typed("?"), "MarketingIntroPopup.closeButton", Json::array()},
    {"MarketingIntroPopup",
     [](DrivenGame& g) {
         g.SetLevel(3);
         ASSERT_TRUE(g.Tap("PlayButton"));
     },
     Typed("?"), "MarketingIntroPopup.closeButton", Json::array()},
    {"MarketingOutroPopup",
     [](DrivenGame& g) {
         Home(g);
         Typed("?")(g);
         g.Advance(1);
     },
     [](DrivenGame& g) { ASSERT_TRUE(g.Tap("MarketingIntroPopup.aboutButton")); }, "MarketingOutroPopup.okButton",
     Json::array({"MarketingIntroPopup"})},
    {"WelcomeGiftPopup", [](DrivenGame& g) { g.SetLevel(12); },
     [](DrivenGame& g) { ASSERT_TRUE(g.Tap("PlayButton")); }, "WelcomeGiftPopup.claimButton", Json::array()},
    // Its OK button closes the game, which the driver then reports as quit.
    {"ErrorPopup", [](DrivenGame& g) { g.SetLevel(3); },
     [](DrivenGame& g) { ASSERT_TRUE(g.Tap("PlayButton")); }, "ErrorPopup.okButton", Json(), 3},
    {"SaveFailedPopup",
     [](DrivenGame& g) {
         g.SetLevel(3);
         ASSERT_TRUE(g.Tap("PlayButton"));
     },
     [](DrivenGame& g) {
         DiskFaults::SetFull(true);
         g.Send({{"cmd", "solve"}});
     },
     "SaveFailedPopup.okButton", Json::array(), 0, true},
    {"OtherWordsUI", AtLevel22, TapIt("OtherWordsButton"), "OtherWordsUI.backButton", Json::array()},
    {"OtherWordsUI", AtLevel22, TapIt("OtherWordsButton"), "OtherWordsUI.outsideButton", Json::array()},
    {"ShareHelpPopup", AtLevel22, TapIt("ShareHelpButton"), "ShareHelpPopup.CloseButton", Json::array()},
    {"SettingsUI", Home, [](DrivenGame& g) { ASSERT_TRUE(g.Tap("SettingsButton")); }, "SettingsUI.backButton",
     Json::array()},
    // CONNECT with no cloud server says so and how to set one up.
    {"NoticePopup",
     [](DrivenGame& g) {
         Home(g);
         ASSERT_TRUE(g.Tap("SettingsButton"));
     },
     [](DrivenGame& g) { ASSERT_TRUE(g.Tap("SettingsUI.googlePlaySignInButton")); }, "NoticePopup.okButton",
     Json::array({"SettingsUI"})},
    {"ChaptersUI", Home, [](DrivenGame& g) { ASSERT_TRUE(g.Tap("ChaptersButton")); }, "ChaptersUI.backButton",
     Json::array()},
    {"LevelSetDetailUI",
     [](DrivenGame& g) {
         Home(g);
         ASSERT_TRUE(g.Tap("ChaptersButton"));
         g.Advance(1);
     },
     [](DrivenGame& g) { ASSERT_TRUE(g.Tap("ChaptersUI.levelSet.1")) << g.lastError; }, "LevelSetDetailUI.backButton",
     Json::array({"ChaptersUI"})},
    {"RatePopup",
     [](DrivenGame& g) {
         g.SetLevel(30);
         ASSERT_TRUE(g.Tap("PlayButton"));
         g.Advance(3);
         g.Ok({{"cmd", "solve"}});
         g.Advance(8);
     },
     [](DrivenGame& g) { ASSERT_TRUE(g.Tap("rewardClaimButton")) << g.lastError; }, "RatePopup.closeButton",
     Json::array()},
    {"WordFindEventPopup", EventRunning("2026-12-21T10:00:00", "WordFindEventPopup"), TapEventButton,
     "WordFindEventPopup.backButton", Json::array()},
    {"LevelFinishEventPopup", EventRunning("2026-12-23T10:00:00", "LevelFinishEventPopup"), TapEventButton,
     "LevelFinishEventPopup.backButton", Json::array()},
    {"HintUseEventPopup", EventRunning("2026-12-25T10:00:00", "HintUseEventPopup"), TapEventButton,
     "HintUseEventPopup.backButton", Json::array()},
    {"EventCompletePopup",
     [](DrivenGame& g) {
         EventRunning("2026-12-23T10:00:00", "LevelFinishEventPopup")(g);
         g.EditDocument([](Json& d) { d["weeklyEventData"]["isCompleted"] = true; });
     },
     TapEventButton, "EventCompletePopup.backButton", Json::array()},
    // Reaching level 13 elsewhere, the player comes home to the day's gift; a pick keeps it up for the reveal.
    {"DailyGiftUI", Home, [](DrivenGame& g) { g.SetLevel(13, true); }, "DailyGiftUI.giftboxes.0",
     Json::array({"DailyGiftUI"})},
    {"DailyGiftUI", Home, [](DrivenGame& g) { g.SetLevel(13, true); }, "DailyGiftUI.closeButton", Json::array()},
    {"DailyPuzzleCompletePopup",
     [](DrivenGame& g) {
         g.SetLevel(13);
         g.EditDocument([](Json& d) { d["dailyPuzzleData"]["isFinished"] = true; });
     },
     [](DrivenGame& g) { ASSERT_TRUE(g.Tap("DailyPuzzleButton")) << g.lastError; },
     "DailyPuzzleCompletePopup.backButton", Json::array()},
    {"QuestPopup", [](DrivenGame& g) { g.SetLevel(60); },
     [](DrivenGame& g) { ASSERT_TRUE(g.Tap("QuestButton")) << g.lastError; }, "QuestPopup.backButton", Json::array()},
    {"SavedGameNoticePopup", Home,
     [](DrivenGame& g) { g.Ok({{"cmd", "setDocument"}, {"document", "{\"inventory\": [1, 2"}}); },
     "SavedGameNoticePopup.okButton", Json::array()},
    {"CloudSignInPopup",
     [](DrivenGame& g) {
         Home(g);
         ASSERT_TRUE(g.Tap("SettingsButton"));
     },
     [](DrivenGame& g) { ASSERT_TRUE(g.Tap("SettingsUI.googlePlaySignInButton")); }, "CloudSignInPopup.cancelButton",
     Json::array({"SettingsUI"}), 0, false, true},
};

void PrintTo(const PopupCase& c, std::ostream* os) { *os << c.popup << " answered by " << c.button; }

class EveryPopup : public ::testing::TestWithParam<PopupCase> {};

TEST_P(EveryPopup, OpensThroughTheGameIsDrawnAndItsButtonTakesATap) {
    const PopupCase& c = GetParam();
    if (c.failingDisk) DiskFaults::Install();
    struct DiskFreed {
        ~DiskFreed() { DiskFaults::SetFull(false); }
    } freed;
    std::optional<testing::CloudServer> server;
    if (c.cloud) server.emplace();
    DrivenGame game(WINDOW, c.damagedLevel, std::nullopt, false, server ? server->Url() : std::string());
    game.Ok({{"cmd", "start"}});
    c.setUp(game);
    game.Advance(2);
    const Json before = game.Popups();
    const PixelBuffer without = Picture(game, "without");
    // Its button cannot be pressed before it is up.
    EXPECT_FALSE(game.Tap(c.button));
    c.open(game);
    game.Advance(3);
    Json expected = before;
    expected.push_back(c.popup);
    ASSERT_EQ(game.Popups(), expected);
    const PixelBuffer with = Picture(game, "with");
    EXPECT_GT(ChangedShare(without, with), 0.2) << "the popup and its dimmed backdrop are drawn";

    EXPECT_TRUE(game.Tap(c.button)) << game.lastError;
    if (c.popupsAfter.is_null()) {
        EXPECT_TRUE(game.driver->session().game().quitService->IsQuitRequested());
        return;
    }
    game.Advance(1);
    EXPECT_EQ(game.Popups(), c.popupsAfter);
}

INSTANTIATE_TEST_SUITE_P(Popups, EveryPopup, ::testing::ValuesIn(CASES),
                         [](const ::testing::TestParamInfo<PopupCase>& info) {
                             return std::string(info.param.popup) + "_" + std::to_string(info.index);
                         });

TEST(Popups, ThePopupOverALevelDrawsAboveTheWheelAndDimsIt) {
    DrivenGame game(WINDOW);
    game.Ok({{"cmd", "start"}});
    game.SetLevel(12);
    ASSERT_TRUE(game.Tap("PlayButton"));
    game.Advance(3);
    ASSERT_EQ(game.Popups(), Json::array({"WelcomeGiftPopup"}));
    Game& g = game.driver->session().game();
    const PixelBuffer shot = Picture(game, "gift");
    // The claim button sits over the wheel; its face, green, is what shows there.
    const Vector2 at = ScreenPoint(*g.popupManager->welcomeGiftPopup->claimButton);
    const Rgba8 pixel = shot.At(static_cast<int>(at.x), static_cast<int>(at.y));
    EXPECT_GT(pixel.g, pixel.r + 40);
    EXPECT_GT(pixel.g, pixel.b + 40);
    // Nothing of the wheel is at full brightness under the backdrop.
    const Vector2 wheel = g.engine->mainCamera().WorldToScreenPoint(g.playScreen->wheel->node().position());
    int brightest = 0;
    for (int dx = -30; dx <= 30; dx += 2) {
        const Rgba8 p = shot.At(static_cast<int>(wheel.x) + dx, static_cast<int>(wheel.y));
        brightest = std::max({brightest, int(p.r), int(p.g), int(p.b)});
    }
    EXPECT_LT(brightest, 200) << "the wheel is dimmed";
}

TEST(Popups, TheWelcomeGiftFliesToTheCounterByEveryWayOfClosingIt) {
    for (const char* close : {"claimButton", "backButton", "back key"}) {
        SCOPED_TRACE(close);
        DrivenGame game;
        game.Ok({{"cmd", "start"}});
        game.SetLevel(12);
        const int coins = game.Stored("Coin");
        ASSERT_TRUE(game.Tap("PlayButton"));
        game.Advance(3);
        ASSERT_EQ(game.Popups(), Json::array({"WelcomeGiftPopup"}));
        EXPECT_EQ(game.Stored("Coin"), coins + 420);
        EXPECT_EQ(game.Displayed("Coin"), coins);

        if (std::string(close) == "back key") {
            game.Ok({{"cmd", "back"}});
        } else {
            ASSERT_TRUE(game.Tap(std::string("WelcomeGiftPopup.") + close)) << game.lastError;
            EXPECT_FALSE(game.Tap(std::string("WelcomeGiftPopup.") + close)) << "claims once";
        }
        game.Advance(4);
        EXPECT_EQ(game.Popups(), Json::array());
        EXPECT_EQ(game.Displayed("Coin"), coins + 420);
        EXPECT_EQ(game.Stored("Coin"), coins + 420);
        EXPECT_EQ(game.Count("WelcomeGiftClaimed"), 1);
        EXPECT_EQ(game.State()["state"], "Playing");
        // The level plays on.
        const Json board = game.Ok({{"cmd", "board"}});
        EXPECT_EQ(game.Ok({{"cmd", "swipe"}, {"letters", board["words"][0]["word"]}})["ok"], true);
    }
}

}  // namespace
}  // namespace lexiloop
