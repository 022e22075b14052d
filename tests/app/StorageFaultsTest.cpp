// A profile database that fails under the game: writes refused as on a full disk, and a file
// damaged between two runs. Played through the scenario driver as a player meets them.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "platform/storage/Database.h"
#include "platform/storage/DiskFaults.h"
#include "shell/popups/PopupManager.h"
#include "shell/popups/SavedGameNoticePopup.h"
#include "shell/popups/SaveFailedPopup.h"
#include "shell/popups/SaveFailureWatcher.h"
#include "platform/ui/Text.h"
#include "support/DrivenGame.h"

namespace lexiloop {
namespace {

using testing::DrivenGame;
using Json = DrivenGame::Json;
namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void WriteFile(const fs::path& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

// A notice's text with the breaks inside a path taken out, so the whole path can be looked for:
// a line that starts a path ('/') goes on over the breaks that follow it.
std::string Unbroken(const std::string& text) {
    std::string out;
    std::size_t lineStart = 0;
    for (char c : text) {
        if (c == '\n' && lineStart < out.size() && out[lineStart] == '/') continue;
        out += c;
        if (c == '\n') lineStart = out.size();
    }
    return out;
}

// The game closed and started again on the same profile, with a new session that opens it afresh.
void Reopen(DrivenGame& game) {
    game.driver.reset();
    HeadlessSession::Options options;
    options.dataDir = game.dir / "profile";
    options.assetsDir = LEXILOOP_SOURCE_ASSETS;
    options.clock = DateTime(2026, 12, 24, 10, 0, 0, DateTimeKind::Local);
    std::string error;
    auto session = HeadlessSession::Open(options, error);
    if (!session) throw std::runtime_error(error);
    game.driver = std::make_unique<ScenarioDriver>(std::move(session));
}

class FullDisk : public ::testing::Test {
protected:
    static void SetUpTestSuite() { DiskFaults::Install(); }
    void TearDown() override { DiskFaults::SetFull(false); }
};

TEST_F(FullDisk, AFailedSaveIsToldWithItsCauseRetriedAndReportedUntilTheDiskTakesItAgain) {
    DrivenGame game;
    ASSERT_EQ(game.Ok({{"cmd", "start"}})["state"], "Playing");
    DiskFaults::SetFull(true);
    // The first word's save fails and the notice stops the wheel until it is answered.
    game.Send({{"cmd", "solve"}});
    game.Advance(2);
    Json state = game.State();
    EXPECT_EQ(state["saved"], false);
    const std::string cause = state.value("saveError", "");
    EXPECT_NE(cause.find("database or disk is full"), std::string::npos) << cause;
    EXPECT_EQ(cause.find("cannot rollback"), std::string::npos) << cause;
    ASSERT_EQ(state["popups"], Json::array({"SaveFailedPopup"}));
    const SaveFailedPopup& popup = *game.driver->session().game().popupManager->saveFailedPopup;
    // In plain words, the file on lines of its own, no internal names.
    const std::string told = popup.messageText->text;
    EXPECT_NE(told.find("could not be saved: the disk is full."), std::string::npos) << told;
    EXPECT_EQ(told.find("userlist"), std::string::npos) << told;
    EXPECT_EQ(told.find("database or disk"), std::string::npos) << told;
    const std::string file = (game.dir / "profile" / "lexiloop.db").string();
    EXPECT_NE(Unbroken(told).find("\n" + file), std::string::npos) << told;

    // The player closes it and plays on; while the disk stays full it comes back, not at every retry.
    ASSERT_TRUE(game.Tap("SaveFailedPopup.okButton")) << game.lastError;
    game.Advance(1);
    game.Ok({{"cmd", "solve"}});
    game.Advance(30);
    state = game.State();
    EXPECT_EQ(state["inventory"]["stored"]["Level"], 2);
    EXPECT_EQ(state["inventory"]["onDisk"]["Level"], 1) << "the completed level never reached the disk";
    EXPECT_EQ(game.Popups(), Json::array());
    EXPECT_EQ(game.State()["saved"], false);
    game.Advance(SaveFailureWatcher::REMIND_SECONDS);
    EXPECT_EQ(game.Popups(), Json::array({"SaveFailedPopup"}));

    // Room again: the next retry writes the whole game and the notice goes.
    DiskFaults::SetFull(false);
    game.Advance(6);
    state = game.State();
    EXPECT_EQ(state["saved"], true);
    EXPECT_EQ(state["inventory"]["onDisk"]["Level"], 2);
    game.Advance(1);
    EXPECT_EQ(game.Popups(), Json::array());
    EXPECT_EQ(game.Ok({{"cmd", "restart"}})["state"], "Intro") << "the next start is past level 1";
}

// Where the saved game's text ends in the database file: the page after the last one holding it.
std::size_t EndOfSavedGame(const std::string& bytes) {
    const std::size_t at = bytes.rfind("\"questsData\"");
    return at == std::string::npos ? 0 : (at / 4096 + 1) * 4096;
}

struct Damage {
    const char* name;
    std::function<std::string(const std::string&)> apply;
    bool savedGameRecovered;
};

const Damage DAMAGES[] = {
    // Pages after the saved game are gone; the header still counts them.
    {"TruncatedAfterTheSavedGame", [](const std::string& b) { return b.substr(0, EndOfSavedGame(b)); }, true},
    {"TruncatedThroughTheSavedGame", [](const std::string& b) { return b.substr(0, EndOfSavedGame(b) - 4096 + 100); },
     false},
    {"BadHeader", [](const std::string& b) { return std::string(100, 'Z') + b.substr(100); }, true},
    {"Garbage", [](const std::string& b) { return std::string(b.size(), '\x5a'); }, false},
};

class DamagedDatabase : public ::testing::TestWithParam<Damage> {};

TEST_P(DamagedDatabase, IsKeptAsideAndTheGameStartsOnWhatCouldBeRead) {
    const Damage& damage = GetParam();
    DrivenGame game;
    game.Ok({{"cmd", "start"}});
    game.SetLevel(7);
    // Later events land on pages after the saved game's.
    for (int i = 0; i < 4; ++i) game.Ok({{"cmd", "restart"}});
    game.driver.reset();
    const fs::path db = game.dir / "profile" / "lexiloop.db";
    const std::string healthy = ReadFile(db);
    ASSERT_GT(healthy.size(), EndOfSavedGame(healthy)) << "the saved game is not on the last page";
    const std::string damaged = damage.apply(healthy);
    WriteFile(db, damaged);

    Reopen(game);
    const Json start = game.Ok({{"cmd", "start"}});
    Json state = game.State();
    EXPECT_EQ(state["inventory"]["stored"]["Level"], damage.savedGameRecovered ? 7 : 1);
    EXPECT_EQ(start["state"], damage.savedGameRecovered ? "Intro" : "Playing");
    ASSERT_EQ(state["popups"], Json::array({"SavedGameNoticePopup"}));

    fs::path kept;
    for (const auto& entry : fs::directory_iterator(game.dir / "profile"))
        if (entry.path().filename().string().rfind("lexiloop.db.damaged-", 0) == 0 &&
            entry.path().extension() != ".db-wal")
            kept = entry.path();
    ASSERT_FALSE(kept.empty()) << "the damaged file was not kept";
    EXPECT_EQ(ReadFile(kept), damaged) << "the kept copy is the file as it was found";
    const std::string told = game.driver->session().game().popupManager->savedGameNoticePopup->messageText->text;
    EXPECT_NE(Unbroken(told).find("\n" + kept.string()), std::string::npos) << told;
    for (std::size_t at = told.find('\n'); at != std::string::npos; at = told.find('\n', at + 1))
        EXPECT_TRUE(at + 1 < told.size() && told[at + 1] == '/') << "a path line that does not start a folder: " << told;
    EXPECT_NE(told.find(damage.savedGameRecovered ? "was recovered" : "could not be recovered"), std::string::npos)
        << told;

    game.Advance(2);
    ASSERT_TRUE(game.Tap("SavedGameNoticePopup.okButton")) << game.lastError;
    game.Advance(1);
    // The rebuilt database carries the game from here on: no notice at the next start.
    EXPECT_EQ(game.Ok({{"cmd", "restart"}})["state"], damage.savedGameRecovered ? "Intro" : "Playing");
    EXPECT_EQ(game.Popups(), Json::array());
}

INSTANTIATE_TEST_SUITE_P(StorageFaults, DamagedDatabase, ::testing::ValuesIn(DAMAGES),
                         [](const ::testing::TestParamInfo<Damage>& info) { return std::string(info.param.name); });

TEST(NewerDatabase, IsRefusedAndLeftAsItWas) {
    DrivenGame game;
    game.Ok({{"cmd", "start"}});
    game.driver.reset();
    const fs::path db = game.dir / "profile" / "lexiloop.db";
    {
        std::string error;
        auto raw = Database::Open(db, error);
        ASSERT_TRUE(raw) << error;
        ASSERT_TRUE(raw->Execute("PRAGMA user_version=999"));
    }
    const std::string before = ReadFile(db);
    EXPECT_THROW(Reopen(game), std::runtime_error);
    HeadlessSession::Options options;
    options.dataDir = game.dir / "profile";
    std::string error;
    EXPECT_EQ(HeadlessSession::Open(options, error), nullptr);
    EXPECT_NE(error.find("newer version"), std::string::npos) << error;
    EXPECT_EQ(ReadFile(db), before);
    for (const auto& entry : fs::directory_iterator(game.dir / "profile"))
        EXPECT_EQ(entry.path().filename().string().find("damaged"), std::string::npos) << entry.path();
}

}  // namespace
}  // namespace lexiloop
