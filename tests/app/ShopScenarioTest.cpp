// The shop as a player meets it: the coin counter opens it, a pack's price button opens the
// sandbox store's sheet, and the outcome reaches the inventory, the receipts and the screen.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <ostream>
#include <string>

#include "app/Game.h"
#include "platform/storage/Database.h"
#include "platform/store/SandboxStore.h"
#include "services/utils/Utils.h"
#include "support/DrivenGame.h"

namespace lexiloop {
namespace {

using testing::DrivenGame;
using Json = DrivenGame::Json;

// What the coins_500 pack adds. It has to match the pack that OpenSheet taps.
constexpr int SMALL_PACK_COINS = 500;

Game& GameOf(DrivenGame& g) { return g.driver->session().game(); }
int Receipts(DrivenGame& g) { return GameOf(g).store->receipts().Count(); }
// Purchases the store still hands out because the game has not acknowledged them. The cast lets
// the count be compared with plain ints.
int Pending(DrivenGame& g) { return static_cast<int>(GameOf(g).store->PendingPurchases().size()); }

// From the home screen to the store's sheet for the smallest pack.
void OpenSheet(DrivenGame& g) {
    // A failed ASSERT in here only returns from this helper, so tests wrap the call in
    // ASSERT_NO_FATAL_FAILURE to stop as well.
    ASSERT_TRUE(g.Tap("CoinHud")) << g.lastError;
    g.Advance(1);
    ASSERT_EQ(g.Popups(), Json::array({"ShopUI"}));
    ASSERT_TRUE(g.Tap("coins_500")) << g.lastError;
    g.Advance(0.5);
    // The same button that worked a moment ago must now refuse the tap, which shows that the sheet
    // is up and on top.
    ASSERT_FALSE(g.Tap("coins_500")) << "the sheet covers the shop";
}

TEST(ShopScenario, BuyingTheSmallestPackPaysItsCoinsOnceAndKeepsOneReceipt) {
    DrivenGame g;
    g.Ok({{"cmd", "start"}});
    g.SetLevel(5);
    // Read before the purchase, so the later checks are on what the pack added and not on a fixed
    // balance.
    const int coins = g.Stored("Coin");
    ASSERT_NO_FATAL_FAILURE(OpenSheet(g));
    ASSERT_TRUE(g.Tap("StoreSheet.buyButton")) << g.lastError;
    g.Advance(SandboxStore::PROCESSING_SECONDS + 1);

    EXPECT_EQ(g.Popups(), Json::array({"PaymentSuccessfulUI"}));
    // One snapshot serves the three checks below, so the stored, saved and displayed amounts are
    // from the same moment.
    const Json inventory = g.State()["inventory"];
    EXPECT_EQ(inventory["stored"]["Coin"], coins + SMALL_PACK_COINS);
    EXPECT_EQ(inventory["onDisk"]["Coin"], coins + SMALL_PACK_COINS);
    EXPECT_EQ(inventory["displayed"]["Coin"], coins) << "the counter moves when the coins land";
    EXPECT_EQ(Receipts(g), 1);
    EXPECT_EQ(Pending(g), 0) << "acknowledged once saved";
    EXPECT_EQ(g.Ok({{"cmd", "document"}})["document"]["totalPayment"], 1);

    ASSERT_TRUE(g.Tap("PaymentSuccessfulUI.backButton")) << g.lastError;
    // Time for the coins to land. Until then the displayed amount lags behind the stored one by
    // the whole pack.
    g.Advance(4);
    EXPECT_EQ(g.Popups(), Json::array());
    EXPECT_EQ(g.Displayed("Coin"), coins + SMALL_PACK_COINS);
    EXPECT_EQ(g.Stored("Coin"), coins + SMALL_PACK_COINS);
    EXPECT_EQ(g.Count("CoinHudButtonClicked"), 1);

    // Restarting pays nothing more.
    g.Ok({{"cmd", "restart"}});
    g.Advance(2);
    EXPECT_EQ(g.Stored("Coin"), coins + SMALL_PACK_COINS);
    EXPECT_EQ(g.Popups(), Json::array());
}

// One way a purchase ends without coins. The length of popupsAfter also steers the test: two
// entries mean that a failure popup lies over the shop and has to be closed first.
struct Refusal {
    const char* name;
    const char* setting;  // the sandbox's next-purchase setting; null: the player cancels
    Json popupsAfter;
    // Looked for as a substring of the analytics event's whole JSON text.
    const char* reason;
};

// googletest finds this by argument lookup and prints the case's name in place of the struct's raw
// bytes.
void PrintTo(const Refusal& c, std::ostream* os) { *os << c.name; }

class RefusedPurchase : public ::testing::TestWithParam<Refusal> {};

TEST_P(RefusedPurchase, AddsNothingAndShowsTheFailureOnlyForAFailure) {
    const Refusal& c = GetParam();
    DrivenGame g;
    g.Ok({{"cmd", "start"}});
    g.SetLevel(5);
    const int coins = g.Stored("Coin");
    // Set before the sheet opens. In the cancelled case nothing is set, and the cancel button
    // alone ends the purchase.
    if (c.setting) g.Ok({{"cmd", "setPref"}, {"key", SandboxStore::NEXT_PURCHASE_PREFERENCE}, {"value", c.setting}});
    ASSERT_NO_FATAL_FAILURE(OpenSheet(g));
    ASSERT_TRUE(g.Tap(c.setting ? "StoreSheet.buyButton" : "StoreSheet.cancelButton")) << g.lastError;
    g.Advance(SandboxStore::PROCESSING_SECONDS + 1);

    EXPECT_EQ(g.Popups(), c.popupsAfter);
    EXPECT_EQ(g.Stored("Coin"), coins);
    EXPECT_EQ(g.Displayed("Coin"), coins);
    EXPECT_EQ(Receipts(g), 0);
    const Json events = g.Ok({{"cmd", "events"}})["events"];
    int failures = 0;
    for (const Json& e : events) {
        // Events from other sinks are passed over, so the count of one below is for analytics
        // alone.
        if (e["sink"] != "analytics" || e["name"] != "PaymentFailShopItem") continue;
        ++failures;
        EXPECT_NE(e.dump().find(c.reason), std::string::npos) << e.dump();
    }
    EXPECT_EQ(failures, 1);
    if (c.popupsAfter.size() == 2) {
        ASSERT_TRUE(g.Tap("PaymentFailUI.okButton")) << g.lastError;
        g.Advance(1);
        EXPECT_EQ(g.Popups(), Json::array({"ShopUI"}));
    }
    // The setting is used once: the next purchase goes through.
    ASSERT_TRUE(g.Tap("coins_500")) << g.lastError;
    g.Advance(0.5);
    ASSERT_TRUE(g.Tap("StoreSheet.buyButton")) << g.lastError;
    g.Advance(SandboxStore::PROCESSING_SECONDS + 1);
    // Exactly one pack above the starting balance after two attempts, so the refused one added
    // nothing even late.
    EXPECT_EQ(g.Stored("Coin"), coins + SMALL_PACK_COINS);
}

const Refusal REFUSALS[] = {
    {"Cancelled", nullptr, Json::array({"ShopUI"}), "UserCancelled"},
    {"Declined", "decline", Json::array({"ShopUI", "PaymentFailUI"}), "PaymentDeclined"},
    {"Failed", "fail", Json::array({"ShopUI", "PaymentFailUI"}), "Unknown"},
};

// The name becomes the test's suffix, as in Shop/RefusedPurchase.<test>/Declined, so it must be
// unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Shop, RefusedPurchase, ::testing::ValuesIn(REFUSALS),
                         [](const ::testing::TestParamInfo<Refusal>& info) { return std::string(info.param.name); });

// A forked child presses Buy, reports one byte through a pipe and waits to be killed. SIGKILL lets
// no destructor or closing save run, so the parent then opens the profile just as a sudden death
// left it.
TEST(ShopScenario, AGameKilledRightAfterBuyPaysThePackExactlyOnceAtTheNextStart) {
    testing::TempDir dir;
    const auto profile = dir / "profile";
    int coins = 0;
    {
        // This game lives in its own block so that it is closed before the fork and the child does
        // not inherit it open.
        DrivenGame setUp(std::nullopt, 0, profile);
        setUp.Ok({{"cmd", "start"}});
        setUp.SetLevel(5);
        coins = setUp.Stored("Coin");
    }
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(ready[0]);
        try {
            DrivenGame g(std::nullopt, 0, profile);
            g.Ok({{"cmd", "start"}});
            OpenSheet(g);
            g.Tap("StoreSheet.buyButton");
            // Kept short so that the kill comes before the payout. The pending purchase found at
            // the next start confirms it.
            g.Advance(0.1);
            const char done = 'B';
            if (write(ready[1], &done, 1) != 1) _exit(3);
            pause();
        } catch (...) {
        }
        // _exit skips destructors and exit handlers, and keeps the child from going on into the
        // parent's half of the test.
        _exit(4);
    }
    // With the parent's writing end closed, a child that dies early makes read return 0 instead of
    // blocking forever.
    close(ready[1]);
    char report = 0;
    ASSERT_EQ(read(ready[0], &report, 1), 1) << "the child did not reach Buy";
    kill(child, SIGKILL);
    int status = 0;
    // Waits until the child is really gone before the profile is opened again, and leaves no
    // zombie.
    waitpid(child, &status, 0);
    close(ready[0]);
    // Tells the kill apart from a child that gave up by itself: _exit(3) or _exit(4) would be a
    // normal exit and fail here.
    ASSERT_TRUE(WIFSIGNALED(status)) << "status " << status;

    DrivenGame g(std::nullopt, 0, profile);
    // Checked before the start command, because starting is what pays the purchase out and clears
    // it.
    ASSERT_EQ(Pending(g), 1) << "the store took the money before the game could pay";
    g.Ok({{"cmd", "start"}});
    g.Advance(1);
    EXPECT_EQ(g.Popups(), Json::array({"PaymentSuccessfulUI"}));
    EXPECT_EQ(g.Stored("Coin"), coins + SMALL_PACK_COINS);
    EXPECT_EQ(g.State()["inventory"]["onDisk"]["Coin"], coins + SMALL_PACK_COINS);
    EXPECT_EQ(Pending(g), 0);
    ASSERT_TRUE(g.Tap("PaymentSuccessfulUI.backButton")) << g.lastError;
    g.Advance(4);
    EXPECT_EQ(g.Displayed("Coin"), coins + SMALL_PACK_COINS);

    // Killed after the save but before the store heard of it: handed over again, paid never twice.
    ASSERT_TRUE(GameOf(g).platform().database->Run("UPDATE store_receipts SET acknowledged = 0"));
    g.Ok({{"cmd", "restart"}});
    g.Advance(1);
    EXPECT_EQ(g.Stored("Coin"), coins + SMALL_PACK_COINS);
    EXPECT_EQ(g.Popups(), Json::array());
    EXPECT_EQ(Pending(g), 0);
    EXPECT_EQ(Receipts(g), 1);
}

TEST(ShopScenario, OfflineTheCoinCounterOpensNoShop) {
    testing::TempDir dir;
    {
        // Played online first, so that the profile has a level that starts on the home screen,
        // where the coin counter is tapped.
        DrivenGame online(std::nullopt, 0, dir / "profile");
        online.Ok({{"cmd", "start"}});
        online.SetLevel(5);
    }
    DrivenGame g(std::nullopt, 0, dir / "profile", true);
    g.Ok({{"cmd", "start"}});
    ASSERT_EQ(g.State()["state"], "Intro");
    ASSERT_TRUE(g.Tap("CoinHud")) << g.lastError;
    g.Advance(1);
    EXPECT_EQ(g.Popups(), Json::array());
    // The tap did arrive and was counted, so the missing popup is not just a missed button.
    EXPECT_EQ(g.Count("CoinHudButtonClicked"), 1);
}

TEST(ShopScenario, AHintTheCoinsDoNotPayForOpensTheShop) {
    DrivenGame g;
    g.Ok({{"cmd", "start"}});
    // A saved game that cannot pay for a hint, with every tutorial entry set to true. It replaces
    // the state that the start command loaded.
    const Json document = {
        {"version", 1},
        {"inventory", Json::array({{{"type", 1}, {"amount", 50}}, {{"type", 2}, {"amount", 0}}, {{"type", 4}, {"amount", 0}}})},
        {"tutorialData", {{"swipe", true}, {"hint", true}, {"dart", true}, {"multipleHint", true}}},
        // Today's daily gift taken, so its popup leaves the home screen free.
        {"lastDailyGiftClaimTime", Utils::DateTimeToUnixTimeStamp(g.driver->session().clock().Now())}};
    g.Ok({{"cmd", "setDocument"}, {"document", document}});
    g.Advance(1);
    ASSERT_TRUE(g.Tap("PlayButton")) << g.lastError;
    g.Advance(2.5);
    ASSERT_TRUE(g.Tap("HintButton")) << g.lastError;
    g.Advance(1);
    EXPECT_EQ(g.Popups(), Json::array({"ShopUI"}));
    EXPECT_EQ(g.Count("Hint_ToShop"), 1);
    ASSERT_TRUE(g.Tap("coins_500")) << "the shop sells from there: " << g.lastError;
}

}  // namespace
}  // namespace lexiloop
