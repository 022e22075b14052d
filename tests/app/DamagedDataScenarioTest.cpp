// Whole games fed damaged or hostile data the way it reaches a player: a saved game from another
// device, an asset file on a damaged install, a script line. The game keeps running, says what
// was wrong, and offers something playable.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "app/ScenarioDriver.h"
#include "platform/ui/Text.h"
#include "shell/popups/PopupManager.h"
#include "shell/popups/SavedGameNoticePopup.h"
#include "services/utils/Utils.h"
#include "support/DrivenGame.h"
#include "support/LinkTree.h"
#include "support/LogCapture.h"
#include "support/ScopedTimeZone.h"
#include "support/TempDir.h"

namespace lexiloop {
namespace {

using testing::DrivenGame;
using Json = DrivenGame::Json;

std::string Nested(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

// Inventories from another device; every one must land on a home screen whose play button
// starts the level the driver reports.
TEST(DamagedSavedGame, InventoryEntriesTheLedgerCannotUseAreDroppedOrBroughtIntoRange) {
    const struct {
        const char* inventory;
        int level;  // the next progress level the game must offer
        int coins;
    } cases[] = {
        {R"([{"amount":5},{"type":1,"amount":57}])", 57, 300},                       // no type
        {R"([{"type":77,"amount":9},{"type":1,"amount":57},{"type":2,"amount":40}])", 57, 40},  // unknown kind
        {R"([{"type":1,"amount":57},{"type":1,"amount":3}])", 57, 300},              // a second Level entry
        {R"([{"type":1,"amount":-4},{"type":2,"amount":-7}])", 1, 0},                // negative amounts
        {R"([{"type":1,"amount":0}])", 1, 300},
        {R"([{"type":1,"amount":1e9},{"type":2,"amount":5000000000}])", 6401, 2147483647},  // beyond the range
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.inventory);
        testing::LogCapture log;
        DrivenGame game;
        game.Ok({{"cmd", "start"}});
        Json document = game.Ok({{"cmd", "document"}})["document"];
        document["inventory"] = Json::parse(c.inventory);
        document["tutorialData"]["swipe"] = true;
        // Today's daily gift taken, so its popup leaves the home screen free.
        document["lastDailyGiftClaimTime"] = Utils::DateTimeToUnixTimeStamp(game.driver->session().clock().Now());
        game.Ok({{"cmd", "setDocument"}, {"document", document}});
        game.Advance(2);

        const Json state = game.State();
        EXPECT_EQ(state["inventory"]["stored"]["Level"], c.level) << state.dump();
        EXPECT_EQ(state["inventory"]["displayed"]["Level"], c.level) << state.dump();
        EXPECT_EQ(state["inventory"]["stored"]["Coin"], c.coins) << state.dump();
        EXPECT_TRUE(log.Has(LogKind::Warning, "inventory")) << "the dropped or changed entry is named";
        // What the next save writes holds only entries the ledger knows, one per kind.
        const Json saved = game.Ok({{"cmd", "document"}})["document"]["inventory"];
        for (const auto& entry : saved) EXPECT_TRUE(entry.contains("type") && entry.at("type").is_number_integer()) << saved.dump();

        if (state["state"] == "Intro" && c.level <= 6400) {
            ASSERT_TRUE(game.Tap("PlayButton")) << game.lastError;
            game.Advance(2);
        }
        const Json played = game.State();
        if (c.level <= 6400) {
            EXPECT_EQ(played["state"], "Playing") << played.dump();
            EXPECT_EQ(played["level"]["number"], c.level) << played.dump();
        } else {
            EXPECT_EQ(played["state"], "Intro") << "every level done: the home screen, no dead level";
        }
    }
}

// A saved game on a fresh profile whose next level is 1, so the start plays it at once.
Json FreshDocument(DrivenGame& game) {
    Json document = game.Ok({{"cmd", "document"}})["document"];
    document["tutorialData"]["swipe"] = true;
    document["lastDailyGiftClaimTime"] = Utils::DateTimeToUnixTimeStamp(game.driver->session().clock().Now());
    return document;
}

// The wisdom of the level in progress is paid into the inventory when the level is done.
TEST(DamagedSavedGame, ACraftedWisdomInTheLevelInProgressPaysOnlyForTheWordsFound) {
    std::optional<int> paid;  // what the untouched record pays
    for (const char* wisdom : {"0", "2147483647", "-2e9", "2e9", "9223372036854775807"}) {
        SCOPED_TRACE(wisdom);
        DrivenGame game;
        const Json started = game.Ok({{"cmd", "start"}});
        ASSERT_EQ(started["state"], "Playing");
        Json document = FreshDocument(game);
        document["inventory"] = Json::parse(R"([{"type":1,"amount":1},{"type":3,"amount":5}])");
        document["progressPlayData"] = {{"levelId", game.State()["level"]["id"]}, {"levelNo", 1}, {"version", 0},
                                        {"otherWords", Json::array()}, {"letters", Json::array()},
                                        {"wisdom", Json::parse(wisdom)}};
        game.Ok({{"cmd", "setDocument"}, {"document", document}});
        game.Advance(2);
        ASSERT_EQ(game.State()["state"], "Playing");
        const Json spelled = game.Ok({{"cmd", "solve"}})["spelled"];
        game.Advance(10);
        const int wisdomNow = game.Stored("Wisdom");
        EXPECT_EQ(wisdomNow, 5 + static_cast<int>(spelled.size()));
        if (!paid) paid = wisdomNow;
        EXPECT_EQ(wisdomNow, *paid);
        EXPECT_EQ(game.Displayed("Wisdom"), wisdomNow);
    }
}

// A member of the wrong kind loses its value: the text as it was is kept aside, the player is
// told what could not be read, and the rest of the saved game is played on.
TEST(DamagedSavedGame, AMemberOfTheWrongKindIsKeptAsideNamedAndTheRestIsKept) {
    const struct {
        const char* members;  // spliced into the document's top level
        const char* named;    // in the notice
        int level;
        int coins;
        int hints;
    } cases[] = {
        {R"("inventory":[{"type":1,"amount":"40"},{"type":2,"amount":999},{"type":4,"amount":9}])",
         "inventory[0].amount", 1, 999, 9},
        {R"("inventory":[{"type":1,"amount":5.7},{"type":2,"amount":100.2},{"type":4,"amount":9}])",
         "inventory[1].amount", 1, 300, 9},
        {R"("inventory":[{"type":"Coin","amount":5},{"type":1,"amount":57},{"type":4,"amount":9}])",
         "inventory[0].type", 57, 300, 9},
        {R"("inventory":[{"type":1,"amount":57},{"type":2,"amount":40},{"type":4,"amount":9}],"welcomeGiftClaimed":"yes")",
         "welcomeGiftClaimed", 57, 40, 9},
        {R"("inventory":[{"type":1,"amount":57},7,{"type":4,"amount":9}])", "inventory[1]", 57, 300, 9},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.members);
        testing::LogCapture log;
        DrivenGame game;
        game.Ok({{"cmd", "start"}});
        Json document = FreshDocument(game);
        document.erase("inventory");
        document.erase("welcomeGiftClaimed");
        std::string text = document.dump();
        text.insert(1, std::string(c.members) + ",");
        game.Ok({{"cmd", "setDocument"}, {"document", text}});
        game.Advance(2);

        const Json state = game.State();
        EXPECT_EQ(state["inventory"]["stored"]["Level"], c.level) << state.dump();
        EXPECT_EQ(state["inventory"]["stored"]["Coin"], c.coins) << state.dump();
        EXPECT_EQ(state["inventory"]["stored"]["Hint"], c.hints) << "what could be read is kept";
        ASSERT_EQ(state["popups"], Json::array({"SavedGameNoticePopup"})) << state.dump();
        const std::string told = game.driver->session().game().popupManager->savedGameNoticePopup->messageText->text;
        EXPECT_NE(told.find(c.named), std::string::npos) << told;
        std::filesystem::path kept;
        for (const auto& entry : std::filesystem::directory_iterator(game.dir / "profile" / "backup")) kept = entry.path();
        ASSERT_FALSE(kept.empty());
        // The copy's folder on lines of its own; not its name, made of internal names.
        const auto from = told.find("folder\n"), to = told.find("\n(the newest file there)");
        ASSERT_TRUE(from != std::string::npos && to != std::string::npos && from < to) << told;
        std::string shown = told.substr(from + 7, to - from - 7);
        std::erase(shown, '\n');
        EXPECT_EQ(shown, kept.parent_path().string()) << told;
        EXPECT_EQ(told.find("userlist"), std::string::npos) << told;
        std::ifstream in(kept, std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), text) << "kept exactly as it was";

        ASSERT_TRUE(game.Tap("SavedGameNoticePopup.okButton")) << game.lastError;
        game.Advance(1);
        EXPECT_EQ(game.Ok({{"cmd", "restart"}})["state"], c.level > 1 ? "Intro" : "Playing");
        EXPECT_EQ(game.Popups(), Json::array()) << "told once";
    }
}

TEST(DamagedSavedGame, RawTextTooDeepTooLargeOrWithAHugeNumberIsKeptAsideAndTheGameStartsAfresh) {
    const struct {
        std::string text;
        const char* reason;  // in the log line, after "The saved game is "
    } cases[] = {
        {R"({"version":0,"totalPayment":1e400})", "not JSON"},
        {R"({"version":0,"futureFeature":)" + Nested(12000) + "}", "nested more than"},
        {R"({"version":0,"futureFeature":")" + std::string(4200000, 'a') + "\"}",
         "too large: 4200032 bytes, more than the 4194304 bytes allowed"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 60));
        testing::LogCapture log;
        DrivenGame game;
        game.Ok({{"cmd", "start"}});
        const Json stored = game.Send({{"cmd", "setDocument"}, {"document", c.text}});
        ASSERT_EQ(stored["ok"], true) << stored.dump().substr(0, 300);
        game.Advance(2);
        const Json state = game.State();
        EXPECT_EQ(state["inventory"]["stored"]["Level"], 1) << state.dump().substr(0, 400);
        EXPECT_TRUE(log.Has(LogKind::Error, std::string("The saved game is ") + c.reason)) << "the reader's own reason";
    }
}

// A game on the shipped assets with one file replaced.
class DamagedAsset : public ::testing::Test {
protected:
    void Open(const std::string& file, const std::string& contents) {
        const auto assets = dir / "assets";
        testing::LinkTree(LEXILOOP_SOURCE_ASSETS, assets);
        std::filesystem::remove(assets / file);
        std::ofstream(assets / file) << contents;
        HeadlessSession::Options options;
        options.dataDir = dir / "profile";
        options.assetsDir = assets;
        options.clock = DateTime(2026, 12, 23, 13, 59, 0, DateTimeKind::Local);
        std::string error;
        auto session = HeadlessSession::Open(options, error);
        ASSERT_TRUE(session) << error;
        driver = std::make_unique<ScenarioDriver>(std::move(session));
    }
    Json Send(const Json& command) { return Json::parse(driver->Execute(command.dump())); }

    testing::LogCapture log;
    testing::ScopedTimeZone zone{"UTC"};
    testing::TempDir dir;
    std::unique_ptr<ScenarioDriver> driver;
};

TEST_F(DamagedAsset, AFileNestedTwelveThousandDeepIsRefusedWithItsNameAndTheGameRuns) {
    const struct {
        const char* file;
        std::string contents;
    } cases[] = {
        {"Chapters/ChapterCollection.json", R"({"chapters":[],"x":)" + Nested(12000) + "}"},
        {"QuestDefinitions.json", R"({"definitions":[],"x":)" + Nested(12000) + "}"},
        {"Levels/en/Progress/Level-1.json", R"({"levelId":1,"x":)" + Nested(12000) + "}"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        ASSERT_NO_FATAL_FAILURE(Open(c.file, c.contents));
        const Json started = Send({{"cmd", "start"}});
        EXPECT_EQ(started["ok"], true) << started.dump();
        EXPECT_TRUE(log.Has(LogKind::Error, c.file)) << "the file is named";
        EXPECT_TRUE(log.Has(LogKind::Error, "nested more than")) << "and the reason";
        driver.reset();
        std::filesystem::remove_all(dir / "assets");
        std::filesystem::remove_all(dir / "profile");
        log.lines.clear();
    }
}

// The lowest int as a background number: the picture's fallback number below it must not wrap.
TEST_F(DamagedAsset, AChapterBackgroundNumberAtTheEndOfTheRangeDrawsTheLevelAndTheBrowser) {
    std::ifstream in(std::filesystem::path(LEXILOOP_SOURCE_ASSETS) / "Chapters/ChapterCollection.json");
    Json chapters = Json::parse(in);
    for (auto& chapter : chapters["chapters"])
        for (auto& set : chapter["levelSets"]) set["backgroundId"] = std::numeric_limits<int>::min();
    ASSERT_NO_FATAL_FAILURE(Open("Chapters/ChapterCollection.json", chapters.dump()));
    EXPECT_EQ(Send({{"cmd", "start"}})["state"], "Playing");
    Send({{"cmd", "advance"}, {"seconds", 2}});
    Json document = Send({{"cmd", "document"}})["document"];
    document["inventory"] = Json::parse(R"([{"type":1,"amount":30}])");
    document["tutorialData"]["swipe"] = true;
    document["lastDailyGiftClaimTime"] = Utils::DateTimeToUnixTimeStamp(driver->session().clock().Now());
    EXPECT_EQ(Send({{"cmd", "setDocument"}, {"document", document}})["state"], "Intro");
    Send({{"cmd", "advance"}, {"seconds", 2}});
    const Json tapped = Send({{"cmd", "tap"}, {"target", "ChaptersButton"}});
    EXPECT_EQ(tapped["ok"], true) << tapped.dump();
    Send({{"cmd", "advance"}, {"seconds", 2}});
    EXPECT_EQ(Send({{"cmd", "state"}})["popups"], Json::array({"ChaptersUI"}));
}

TEST(ScenarioDriverLine, EventsSinceANumberNoLogReachesIsAnErrorNotEveryEvent) {
    DrivenGame game;
    game.Ok({{"cmd", "start"}});
    const Json all = game.Ok({{"cmd", "events"}});
    ASSERT_GT(all["next"].get<int>(), 1);
    for (const char* since : {"1e30", "-1", "1.5", "1.8446744073709552e19"}) {
        const Json answer = game.Send({{"cmd", "events"}, {"since", Json::parse(since)}});
        EXPECT_EQ(answer["ok"], false) << since << " -> " << answer.dump().substr(0, 200);
    }
    EXPECT_EQ(game.Ok({{"cmd", "events"}, {"since", 1}})["events"].size(), all["events"].size() - 1);
    EXPECT_EQ(game.Ok({{"cmd", "events"}, {"since", 1e15}})["events"].size(), 0u);
}

TEST(ScenarioDriverLine, ALineNestedTooDeepIsAnsweredWithAnErrorAndTheNextLineRuns) {
    DrivenGame game;
    game.Ok({{"cmd", "start"}});
    const Json answer = Json::parse(game.driver->Execute(R"({"cmd":"state","x":)" + Nested(12000) + "}"));
    EXPECT_EQ(answer["ok"], false);
    EXPECT_NE(answer["error"].get<std::string>().find("nested more than"), std::string::npos) << answer.dump();
    EXPECT_EQ(game.State()["ok"], true);
}

}  // namespace
}  // namespace lexiloop
