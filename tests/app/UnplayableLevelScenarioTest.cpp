// Whole games on the shipped assets with one level that reads as JSON but cannot be finished:
// the game refuses it when it is read, tells the player, and leaves them on a working home screen
// with nothing stored changed.
#include "app/ScenarioDriver.h"
#include "services/utils/Utils.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "support/LinkTree.h"
#include "support/LogCapture.h"
#include "support/ScopedTimeZone.h"
#include "support/TempDir.h"

namespace lexiloop {
namespace {

using Json = nlohmann::ordered_json;

Json Word(const char* text, int x, int y, int direction) {
    return {{"word", text}, {"startPosition", {{"x", x}, {"y", y}}}, {"direction", direction}};
}

Json Level(int no, Json words) {
    return {{"levelId", 900 + no}, {"levelNo", no}, {"words", std::move(words)}, {"otherWords", Json::array()}};
}

// Levels a player could start but never finish.
const struct Unfinishable {
    const char* name;
    Json (*make)(int no);
} kUnfinishable[] = {
    {"a one-letter word", [](int no) { return Level(no, Json::array({Word("eat", 0, 0, 0), Word("e", 0, 0, 1)})); }},
    {"EAT and eat on one board",
     [](int no) { return Level(no, Json::array({Word("EAT", 0, 0, 0), Word("eat", 0, 2, 0)})); }},
    {"crossing letters that disagree",
     [](int no) { return Level(no, Json::array({Word("eat", 0, 0, 0), Word("tea", 0, 2, 1)})); }},
    {"a board word whose letters the wheel lacks",
     [](int no) { return Level(no, Json::array({Word("eat", 0, 0, 0), Word("ant", 0, 2, 0)})); }},
};

class UnplayableLevel : public ::testing::Test {
protected:
    // The shipped assets with `level` (a path below Levels/en) replaced by `content`.
    std::filesystem::path AssetsWith(const std::string& level, const Json& content) {
        const auto assets = dir / ("assets" + std::to_string(runs));
        testing::LinkTree(LEXILOOP_SOURCE_ASSETS, assets);
        const auto file = assets / "Levels/en" / (level + ".json");
        std::filesystem::remove(file);
        std::ofstream(file) << content.dump();
        return assets;
    }

    void Open(const std::filesystem::path& assets) {
        driver.reset();
        HeadlessSession::Options options;
        options.dataDir = dir / ("profile" + std::to_string(runs++));
        options.assetsDir = assets;
        options.clock = DateTime::ParseIso("2026-12-23T13:59:00", DateTimeKind::Local);
        std::string error;
        auto session = HeadlessSession::Open(options, error);
        ASSERT_TRUE(session) << error;
        driver = std::make_unique<ScenarioDriver>(std::move(session));
    }

    Json Ok(const Json& command) {
        const Json answer = Json::parse(driver->Execute(command.dump()));
        EXPECT_EQ(answer["ok"], true) << command.dump() << " -> " << answer.dump();
        return answer;
    }
    Json State() { return Ok({{"cmd", "state"}}); }
    Json Document() { return Ok({{"cmd", "document"}})["document"]; }
    void Advance(double seconds) { Ok({{"cmd", "advance"}, {"seconds", seconds}}); }
    void Tap(const char* target) { Ok({{"cmd", "tap"}, {"target", target}}); }

    // A saved game at progress level `level`, as if played elsewhere; the game restarts on it.
    void StoreLevel(int level) {
        Json document = Document();
        document["inventory"] = Json::array({{{"type", 1}, {"amount", level}}});
        document["tutorialData"]["swipe"] = true;
        // Today's daily gift taken, so its popup leaves the home screen free.
        document["lastDailyGiftClaimTime"] = Utils::DateTimeToUnixTimeStamp(driver->session().clock().Now());
        Ok({{"cmd", "setDocument"}, {"document", document}});
        Advance(2);
    }

    // The error popup over the home screen, no level started, and the stored game as it was;
    // closed, the popup leaves a home screen that takes taps and says the same again.
    void ExpectRefusedOnTheHomeScreen(const Json& stored, const char* button) {
        const Json refused = State();
        EXPECT_EQ(refused["state"], "Intro");
        EXPECT_EQ(refused["popups"], Json::array({"ErrorPopup"}));
        EXPECT_TRUE(refused["level"].is_null()) << refused["level"].dump();
        EXPECT_EQ(Document(), stored);

        // The back key closes it (its OK button quits the game, as for any error).
        Ok({{"cmd", "back"}});
        Advance(1);
        EXPECT_EQ(State()["popups"], Json::array());
        Tap(button);
        Advance(1);
        EXPECT_EQ(State()["popups"], Json::array({"ErrorPopup"})) << "the button still answers";
        EXPECT_EQ(Document(), stored);
    }

    testing::LogCapture log;
    testing::ScopedTimeZone zone{"UTC"};
    testing::TempDir dir;
    int runs = 0;
    std::unique_ptr<ScenarioDriver> driver;
};

TEST_F(UnplayableLevel, TheHomeScreensPlayButtonRefusesItAndTheHomeScreenGoesOn) {
    for (const auto& c : kUnfinishable) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(Open(AssetsWith("Progress/Level-5", c.make(5))));
        Ok({{"cmd", "start"}});
        StoreLevel(5);
        ASSERT_EQ(State()["state"], "Intro");
        const Json stored = Document();

        Tap("PlayButton");
        Advance(1);
        ASSERT_NO_FATAL_FAILURE(ExpectRefusedOnTheHomeScreen(stored, "PlayButton"));
        EXPECT_TRUE(log.Has(LogKind::Error, "Broken level asset Levels/en/Progress/Level-5"))
            << "the console names the broken asset";
    }
}

TEST_F(UnplayableLevel, ANewPlayerWhoseFirstLevelIsUnplayableStartsOnTheHomeScreen) {
    ASSERT_NO_FATAL_FAILURE(Open(AssetsWith("Progress/Level-1", kUnfinishable[2].make(1))));
    const Json started = Ok({{"cmd", "start"}});
    EXPECT_EQ(started["state"], "Intro");
    Advance(1);
    ASSERT_NO_FATAL_FAILURE(ExpectRefusedOnTheHomeScreen(Document(), "PlayButton"));
}

TEST_F(UnplayableLevel, AnUnplayableDailyPuzzleIsRefusedAndProgressStillPlays) {
    ASSERT_NO_FATAL_FAILURE(Open(AssetsWith("Daily/Level-1", kUnfinishable[0].make(1))));
    Ok({{"cmd", "start"}});
    StoreLevel(13);
    const Json stored = Document();
    ASSERT_EQ(stored["dailyPuzzleData"]["puzzleLevel"], 1) << stored["dailyPuzzleData"].dump();
    ASSERT_EQ(stored["dailyPuzzleData"]["isStarted"], false);

    Tap("DailyPuzzleButton");
    Advance(1);
    ASSERT_NO_FATAL_FAILURE(ExpectRefusedOnTheHomeScreen(stored, "DailyPuzzleButton"));

    Ok({{"cmd", "back"}});
    Advance(1);
    Tap("PlayButton");
    Advance(2);
    const Json playing = State();
    EXPECT_EQ(playing["state"], "Playing");
    EXPECT_EQ(playing["level"]["mode"], "Progress");
    EXPECT_EQ(playing["level"]["number"], 13);
}

}  // namespace
}  // namespace lexiloop
