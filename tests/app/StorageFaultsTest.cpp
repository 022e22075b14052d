// A profile database that fails under the game: writes refused as on a full disk, and a file
// damaged between two runs. Played through the scenario driver as a player meets them.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <algorithm>
#include <vector>
#include <iterator>
#include <string>

#include "platform/storage/Database.h"
#include "platform/storage/DiskFaults.h"
#include "shell/popups/PopupManager.h"
#include "shell/popups/SavedGameBehindPopup.h"
#include "shell/popups/SavedGameNoticePopup.h"
#include "shell/popups/SaveFailedPopup.h"
#include "shell/popups/SaveFailureWatcher.h"
#include "platform/ui/Text.h"
#include "support/DrivenGame.h"
#include "support/LaunchOutcome.h"
#include "support/TempDir.h"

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

// A disk with no room at the start: the journal's index cannot be made. That is no damage, so
// nothing is moved aside or rebuilt, and the game starts as before once there is room.
TEST_F(FullDisk, AtTheStartIsToldAsAFullDiskAndTheDatabaseIsLeftAlone) {
    DrivenGame game;
    game.Ok({{"cmd", "start"}});
    game.SetLevel(7);
    game.driver.reset();
    const fs::path db = game.dir / "profile" / "lexiloop.db";
    const std::string before = ReadFile(db);
    DiskFaults::SetFull(true);
    HeadlessSession::Options options;
    options.dataDir = game.dir / "profile";
    options.assetsDir = LEXILOOP_SOURCE_ASSETS;
    std::string error;
    EXPECT_EQ(HeadlessSession::Open(options, error), nullptr);
    DiskFaults::SetFull(false);
    EXPECT_EQ(error.rfind(db.string() + ": the disk is full", 0), 0u) << error;
    EXPECT_EQ(error.find("damaged"), std::string::npos) << error;
    EXPECT_EQ(ReadFile(db), before);
    for (const auto& entry : fs::directory_iterator(game.dir / "profile")) {
        EXPECT_EQ(entry.path().filename().string().find("damaged"), std::string::npos) << entry.path();
        EXPECT_NE(entry.path().filename(), "lexiloop.db-wal") << "a refused start makes nothing";
    }
    Reopen(game);
    EXPECT_EQ(game.Ok({{"cmd", "start"}})["state"], "Intro");
    EXPECT_EQ(game.Stored("Level"), 7);
}

// The profile folder taken away under a running game: a save into it would die with the game.
TEST(DeletedProfile, IsNoticedAtTheNextSaveAndThePlayerIsToldNotToldSaved) {
    DrivenGame game;
    ASSERT_EQ(game.Ok({{"cmd", "start"}})["state"], "Playing");
    fs::remove_all(game.dir / "profile");
    game.Send({{"cmd", "solve"}});
    game.Advance(2);
    const Json state = game.State();
    EXPECT_EQ(state["saved"], false) << state.dump();
    const std::string cause = state.value("saveError", "");
    EXPECT_NE(cause.find("the profile folder " + (game.dir / "profile").string() + " was deleted"), std::string::npos)
        << cause;
    ASSERT_EQ(state["popups"], Json::array({"SaveFailedPopup"}));
    const SaveFailedPopup& popup = *game.driver->session().game().popupManager->saveFailedPopup;
    EXPECT_NE(popup.messageText->text.find("was deleted"), std::string::npos) << popup.messageText->text;
}

// The database, its journal or its index are not files the game can write. The refusal names
// the file and what to do, and leaves the folder as it found it.
TEST(BlockedDatabaseFiles, AreNamedWithWhatToDoAndARefusedStartMakesNothing) {
    const struct {
        const char* file;
        bool folder;  // else the file made read-only
        const char* told;
    } cases[] = {
        {"lexiloop.db", true, "is a folder or other non-file where the game's database file should be"},
        {"lexiloop.db-wal", true, "-wal is a folder or other non-file where the game keeps the database's journal"},
        {"lexiloop.db-shm", true, "-shm is a folder or other non-file"},
        {"lexiloop.db", false, "the database file is read-only; make it writable (chmod u+w "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.file) + (c.folder ? " folder" : " read-only"));
        testing::TempDir dir;
        const fs::path profile = dir / "p";
        ASSERT_EQ(testing::Launch({"--data-dir", profile.string(), "--assets", LEXILOOP_SOURCE_ASSETS, "--bot", "1"}).code, 0);
        const fs::path blocked = profile / c.file;
        if (c.folder) {
            fs::remove_all(blocked);
            fs::create_directory(blocked);
        } else {
            fs::permissions(blocked, fs::perms::owner_read, fs::perm_options::replace);
        }
        std::vector<std::string> before;
        for (const auto& entry : fs::directory_iterator(profile)) before.push_back(entry.path().filename());
        std::sort(before.begin(), before.end());
        const auto r = testing::Launch({"--data-dir", profile.string(), "--assets", LEXILOOP_SOURCE_ASSETS, "--bot", "1"});
        EXPECT_EQ(r.code, 3) << r.err;
        EXPECT_NE(r.err.find(c.told), std::string::npos) << r.err;
        EXPECT_NE(r.err.find(blocked.string()), std::string::npos) << "the file is named: " << r.err;
        std::vector<std::string> after;
        for (const auto& entry : fs::directory_iterator(profile)) after.push_back(entry.path().filename());
        std::sort(after.begin(), after.end());
        EXPECT_EQ(after, before) << "nothing made, nothing taken away";

        // Put right, the game starts on the progress it had.
        if (c.folder) fs::remove(blocked);
        else fs::permissions(blocked, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::replace);
        const auto again = testing::Launch({"--data-dir", profile.string(), "--assets", LEXILOOP_SOURCE_ASSETS, "--bot", "1"});
        EXPECT_EQ(again.code, 0) << again.err;
        EXPECT_NE(again.out.find("\"levels\":1,"), std::string::npos) << again.out;
    }
}

// What an earlier refused start could leave: the journal and its index read-only. They are the
// player's own, so the start makes them writable again instead of failing every save.
TEST(BlockedDatabaseFiles, ReadOnlySideFilesLeftBehindAreMadeWritableAndSavesWork) {
    testing::TempDir dir;
    const fs::path profile = dir / "p";
    ASSERT_EQ(testing::Launch({"--data-dir", profile.string(), "--assets", LEXILOOP_SOURCE_ASSETS, "--bot", "1"}).code, 0);
    for (const char* side : {"lexiloop.db-wal", "lexiloop.db-shm"}) {
        WriteFile(profile / side, "");
        fs::permissions(profile / side, fs::perms::owner_read, fs::perm_options::replace);
    }
    const auto r = testing::Launch({"--data-dir", profile.string(), "--assets", LEXILOOP_SOURCE_ASSETS, "--bot", "2"});
    EXPECT_EQ(r.code, 0) << r.err;
    std::ifstream in(profile / "lexiloop.log");
    const std::string log(std::istreambuf_iterator<char>(in), {});
    for (const char* side : {"lexiloop.db-wal", "lexiloop.db-shm"})
        EXPECT_NE(log.find((profile / side).string() + " was read-only; made it writable again"), std::string::npos) << side;
    EXPECT_EQ(log.find("readonly database"), std::string::npos) << "no save failed";
    std::string error;
    auto db = Database::Open(profile / "lexiloop.db", error);
    ASSERT_TRUE(db) << error;
    EXPECT_TRUE(db->Query("SELECT 1 FROM cloud_nodes WHERE path LIKE 'userlist/%' AND value LIKE '%{\"type\":1,\"amount\":4}%'")
                    .Step())
        << "three levels played, the next is 4";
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
    bool levelKept = false;  // without the whole saved game
};

const Damage DAMAGES[] = {
    // Pages after the saved game are gone; the header still counts them.
    {"TruncatedAfterTheSavedGame", [](const std::string& b) { return b.substr(0, EndOfSavedGame(b)); }, true},
    // The document's tail is gone; the level and inventory come back from their own small row.
    {"TruncatedThroughTheSavedGame", [](const std::string& b) { return b.substr(0, EndOfSavedGame(b) - 4096 + 100); },
     false, true},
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
    const bool level7 = damage.savedGameRecovered || damage.levelKept;
    EXPECT_EQ(state["inventory"]["stored"]["Level"], level7 ? 7 : 1);
    EXPECT_EQ(start["state"], level7 ? "Intro" : "Playing");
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
    // Only a path is broken over lines, and only before a folder.
    for (std::size_t at = told.find('\n'); at != std::string::npos; at = told.find('\n', at + 1))
        EXPECT_TRUE(at + 1 < told.size() && told[at + 1] == '/') << "a path line that does not start a folder: " << told;
    EXPECT_NE(told.find(damage.savedGameRecovered ? "Your saved game was recovered"
                        : damage.levelKept     ? "Your level, coins and boosters were recovered"
                                               : "could not be recovered"),
              std::string::npos)
        << told;

    game.Advance(2);
    ASSERT_TRUE(game.Tap("SavedGameNoticePopup.okButton")) << game.lastError;
    game.Advance(1);
    // The rebuilt database carries the game from here on: no notice at the next start.
    EXPECT_EQ(game.Ok({{"cmd", "restart"}})["state"], level7 ? "Intro" : "Playing");
    EXPECT_EQ(game.Popups(), Json::array());
}

INSTANTIATE_TEST_SUITE_P(StorageFaults, DamagedDatabase, ::testing::ValuesIn(DAMAGES),
                         [](const ::testing::TestParamInfo<Damage>& info) { return std::string(info.param.name); });

// A profile cut off anywhere past the small row of the inventory: the level and every amount of
// the inventory come back, however much of the saved game's text is lost with the tail.
TEST(CutOffDatabase, KeepsTheLevelAndInventoryWheneverTheirRowCanBeRead) {
    DrivenGame game;
    game.Ok({{"cmd", "start"}});
    Json document = game.Ok({{"cmd", "document"}})["document"];
    document["inventory"] = Json::parse(R"([{"type":1,"amount":721},{"type":2,"amount":3896},{"type":4,"amount":17}])");
    document["tutorialData"]["swipe"] = true;
    game.Ok({{"cmd", "setDocument"}, {"document", document}});
    game.Advance(2);
    for (int i = 0; i < 6; ++i) game.Ok({{"cmd", "restart"}});  // a tail of events behind the saved game
    game.driver.reset();
    const fs::path db = game.dir / "profile" / "lexiloop.db";
    std::string inventoryRow;
    {
        std::string error;
        auto raw = Database::Open(db, error);
        ASSERT_TRUE(raw) << error;
        Statement st = raw->Query("SELECT value FROM cloud_nodes WHERE path LIKE 'userlist!_inventory/%' ESCAPE '!'");
        ASSERT_TRUE(st.Step()) << "the inventory has its own row";
        inventoryRow = st.GetText(0);
    }
    const std::string healthy = ReadFile(db);
    const std::size_t at = healthy.find(inventoryRow);
    ASSERT_NE(at, std::string::npos);
    const std::size_t rowPageEnd = (at / 4096 + 1) * 4096;
    ASSERT_GT(healthy.size(), rowPageEnd + 8 * 4096) << "the profile is mostly behind the row";

    std::vector<std::size_t> cuts = {healthy.size() - 8 * 1024, healthy.size() - 20 * 1024, EndOfSavedGame(healthy) - 3000,
                                     rowPageEnd - 2000};
    std::uint64_t seed = 31;
    for (int i = 0; i < 12; ++i) {
        seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
        cuts.push_back(rowPageEnd + (seed >> 33) % (healthy.size() - rowPageEnd));
    }
    for (const std::size_t cut : cuts) {
        SCOPED_TRACE("cut at byte " + std::to_string(cut) + " of " + std::to_string(healthy.size()));
        for (const auto& entry : fs::directory_iterator(game.dir / "profile"))
            if (entry.path().filename().string().find("damaged") != std::string::npos) fs::remove(entry.path());
        WriteFile(db, healthy.substr(0, cut));
        Reopen(game);
        game.Ok({{"cmd", "start"}});
        const Json stored = game.State()["inventory"]["stored"];
        if (cut >= rowPageEnd) {
            EXPECT_EQ(stored["Level"], 721) << stored.dump();
            EXPECT_EQ(stored["Coin"], 3896) << stored.dump();
            EXPECT_EQ(stored["Hint"], 17) << stored.dump();
            // A cut that took none of the saved game (read whole: its swipe tutorial is still
            // done, which a game rebuilt from the inventory row is not) need not be told.
            const bool whole = game.Ok({{"cmd", "document"}})["document"]["tutorialData"]["swipe"] == true;
            const Json popups = game.Popups();
            if (!whole) EXPECT_EQ(popups, Json::array({"SavedGameNoticePopup"}));
            else EXPECT_EQ(std::count(popups.begin(), popups.end(), "SavedGameBehindPopup"), 0) << popups.dump();
        } else {
            EXPECT_EQ(stored["Level"], 1) << "the row itself was cut: " << stored.dump();
            // Told of the damage, and that the game is behind the level the last save reached.
            EXPECT_EQ(game.Popups(), Json::array({"SavedGameNoticePopup", "SavedGameBehindPopup"}));
        }
        game.driver.reset();
    }
}

// Sets the next level (and coins) as a saved game from elsewhere, then plays that level through
// so that the game itself saves what follows it.
void PlayFrom(DrivenGame& game, int level, int coins) {
    Json document = game.Ok({{"cmd", "document"}})["document"];
    document["inventory"] = {{{"type", 1}, {"amount", level}}, {{"type", 2}, {"amount", coins}}};
    document["tutorialData"]["swipe"] = true;
    document["lastDailyGiftClaimTime"] = Utils::DateTimeToUnixTimeStamp(game.driver->session().clock().Now());
    game.Ok({{"cmd", "setDocument"}, {"document", document}});
    game.Advance(2);
    // The weekly event this far on opens its popup on the home screen; the back key closes it.
    for (int i = 0; i < 4 && !game.Popups().empty(); ++i) {
        game.Send({{"cmd", "back"}});
        game.Advance(1);
    }
    ASSERT_TRUE(game.Tap("PlayButton")) << game.lastError << " " << game.State().dump();
    game.Advance(2);
    game.Ok({{"cmd", "solve"}});
    game.Advance(12);
    ASSERT_EQ(game.Stored("Level"), level + 1);
    ASSERT_EQ(game.State()["saved"], true);
}

// An older journal laid beside a newer database rolls the saved game back with no sign of damage.
// The record of the level the last save reached tells it; the newer game is kept until the player
// has chosen, even across a start in between.
TEST(StaleJournal, IsToldAndTheNewerGameIsKeptUntilThePlayerChooses) {
    for (const bool restore : {true, false}) {
        SCOPED_TRACE(restore ? "takes the newer game back" : "plays on with the stored one");
        DrivenGame game;
        game.Ok({{"cmd", "start"}});
        ASSERT_NO_FATAL_FAILURE(PlayFrom(game, 395, 2551));
        const fs::path profile = game.dir / "profile";
        const std::string oldJournal = ReadFile(profile / "lexiloop.db-wal");
        ASSERT_FALSE(oldJournal.empty());
        ASSERT_NO_FATAL_FAILURE(PlayFrom(game, 721, 3896));
        const int coins = game.Stored("Coin");
        game.driver.reset();  // closed: everything is in the database file, the journal gone
        ASSERT_FALSE(fs::exists(profile / "lexiloop.db-wal"));
        WriteFile(profile / "lexiloop.db-wal", oldJournal);

        Reopen(game);
        game.Ok({{"cmd", "start"}});
        EXPECT_EQ(game.Stored("Level"), 396) << "the journal took the game back";
        ASSERT_EQ(game.Popups(), Json::array({"SavedGameBehindPopup"}));
        const SavedGameBehindPopup& popup = *game.driver->session().game().popupManager->savedGameBehindPopup;
        EXPECT_NE(popup.messageText->text.find("at level 396, but you had reached level 722"), std::string::npos)
            << popup.messageText->text;
        EXPECT_NE(popup.messageText->text.find("A copy of the game at level 722 was found"), std::string::npos)
            << popup.messageText->text;
        EXPECT_TRUE(fs::exists(profile / "lexiloop.db.before-journal"));

        // Closed without a choice, the next start asks again: nothing newer was given up.
        game.Advance(2);
        game.driver.reset();
        Reopen(game);
        game.Ok({{"cmd", "start"}});
        ASSERT_EQ(game.Popups(), Json::array({"SavedGameBehindPopup"}));
        game.Advance(2);

        ASSERT_TRUE(game.Tap(restore ? "SavedGameBehindPopup.restoreButton" : "SavedGameBehindPopup.keepButton"))
            << game.lastError;
        game.Advance(2);
        EXPECT_EQ(game.Popups(), Json::array());
        EXPECT_EQ(game.Stored("Level"), restore ? 722 : 396);
        EXPECT_EQ(game.Displayed("Level"), restore ? 722 : 396);
        if (restore) {
            EXPECT_EQ(game.Stored("Coin"), coins);
        }
        EXPECT_EQ(game.State()["inventory"]["onDisk"]["Level"], restore ? 722 : 396);
        EXPECT_FALSE(fs::exists(profile / "lexiloop.db.before-journal")) << "chosen: the copy goes";
        EXPECT_EQ(game.Ok({{"cmd", "restart"}})["state"], "Intro");
        EXPECT_EQ(game.Popups(), Json::array()) << "the choice holds";
        EXPECT_EQ(game.Stored("Level"), restore ? 722 : 396);
    }
}

// A journal after a crash holds the newest saves: read into the database as ever, nothing told.
TEST(StaleJournal, TheJournalOfAGameThatWasKilledIsNoStaleOne) {
    DrivenGame game;
    game.Ok({{"cmd", "start"}});
    ASSERT_NO_FATAL_FAILURE(PlayFrom(game, 395, 2551));
    const fs::path profile = game.dir / "profile";
    // The files as a killed game leaves them: the last saves only in the journal.
    const std::string database = ReadFile(profile / "lexiloop.db");
    const std::string journal = ReadFile(profile / "lexiloop.db-wal");
    game.driver.reset();
    WriteFile(profile / "lexiloop.db", database);
    WriteFile(profile / "lexiloop.db-wal", journal);
    Reopen(game);
    EXPECT_EQ(game.Ok({{"cmd", "start"}})["state"], "Intro");
    EXPECT_EQ(game.Popups(), Json::array());
    EXPECT_EQ(game.Stored("Level"), 396);
    EXPECT_FALSE(fs::exists(profile / "lexiloop.db.before-journal"));
}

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
