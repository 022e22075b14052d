// Whole games driven through the scenario driver, as a player meets them.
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

class GameFlowScenario : public ::testing::Test {
protected:
    // Opens the game on `profile` as a fresh launch would; a running one is closed first, so the
    // profile is free again.
    void Open(const std::filesystem::path& profile, bool offline = false,
              const std::filesystem::path& assets = LEXILOOP_SOURCE_ASSETS,
              const char* localTime = "2026-12-23T13:59:00") {
        driver.reset();
        HeadlessSession::Options options;
        options.dataDir = profile;
        options.assetsDir = assets;
        options.clock = DateTime::ParseIso(localTime, DateTimeKind::Local);
        options.offline = offline;
        std::string error;
        auto session = HeadlessSession::Open(options, error);
        ASSERT_TRUE(session) << error;
        driver = std::make_unique<ScenarioDriver>(std::move(session));
    }

    Json Send(const std::string& line) { return Json::parse(driver->Execute(line)); }
    Json Ok(const std::string& line) {
        Json answer = Send(line);
        EXPECT_EQ(answer["ok"], true) << line << " -> " << answer.dump();
        return answer;
    }
    Json State() { return Ok(R"({"cmd":"state"})"); }
    Json Document() { return Ok(R"({"cmd":"document"})")["document"]; }

    // Spells the rest of the level and lets the results screen come in until it takes taps.
    void FinishLevel() {
        Ok(R"({"cmd":"advance","seconds":2})");
        Ok(R"({"cmd":"solve"})");
        Ok(R"({"cmd":"advance","seconds":8})");
        ASSERT_EQ(State()["state"], "Results");
    }

    // Stores a saved game at progress level `level` and starts the game again on it.
    void StoreLevel(int level) {
        Json document = Document();
        ASSERT_TRUE(document.is_object()) << document.dump();
        document["inventory"] = Json::array({{{"type", 1}, {"amount", level}}});
        // Today's daily gift taken, so its popup leaves the home screen free.
        document["lastDailyGiftClaimTime"] = Utils::DateTimeToUnixTimeStamp(driver->session().clock().Now());
        Ok(Json{{"cmd", "setDocument"}, {"document", document}}.dump());
    }

    testing::LogCapture log;  // also keeps the game's console off the test output
    testing::ScopedTimeZone zone{"UTC"};
    testing::TempDir dir;
    std::unique_ptr<ScenarioDriver> driver;
};

TEST_F(GameFlowScenario, APlayerWhoStartedOnceOnlineStartsOfflineOnTheHomeScreen) {
    const auto profile = dir / "profile";
    Open(profile);
    Ok(R"({"cmd":"start"})");
    const Json prefs = Ok(R"({"cmd":"prefs"})")["prefs"];
    ASSERT_TRUE(prefs.contains("UserId")) << "the first start keeps the cloud user's id: " << prefs.dump();
    ASSERT_TRUE(prefs["UserId"].is_string() && !prefs["UserId"].get<std::string>().empty()) << prefs.dump();
    ASSERT_NO_FATAL_FAILURE(FinishLevel());
    const Json online = Document();

    ASSERT_NO_FATAL_FAILURE(Open(profile, /*offline=*/true, LEXILOOP_SOURCE_ASSETS, "2026-12-23T18:00:00"));
    const Json started = Send(R"({"cmd":"start"})");
    ASSERT_EQ(started["ok"], true) << started.dump();
    const Json state = State();
    EXPECT_EQ(state["state"], "Intro");
    EXPECT_EQ(state["popups"], Json::array());
    EXPECT_EQ(state["inventory"]["stored"]["Level"], 2);
    EXPECT_EQ(Document()["inventory"], online["inventory"]) << "the same saved game, from the local copy";

    const Json events = Ok(R"({"cmd":"events"})")["events"];
    Json lastReady;
    for (const auto& e : events)
        if (e["name"] == "MainSceneReady") lastReady = e;
    ASSERT_TRUE(lastReady.is_object()) << events.dump();
    EXPECT_EQ(lastReady["parameters"]["internet"], "offline") << lastReady.dump();
}

TEST_F(GameFlowScenario, TheBackKeyDoesNothingOnceADailyOrRepeatLevelIsComplete) {
    const struct {
        const char* mode;
        double pressAfter;  // seconds after the last word
    } cases[] = {
        {"Daily", 0},    // the last word's letters still flying to the board
        {"Daily", 3},    // the results screen coming in and paying out
        {"Daily", 8},    // the results screen waiting for its button
        {"Repeat", 0},
        {"Repeat", 3},
        {"Repeat", 8},
    };
    int index = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.mode) + " after " + std::to_string(c.pressAfter) + " s");
        ASSERT_NO_FATAL_FAILURE(Open(dir / ("case" + std::to_string(index++))));
        Ok(R"({"cmd":"start"})");
        Ok(Json{{"cmd", "startLevel"}, {"mode", c.mode}, {"number", 3}}.dump());
        Ok(R"({"cmd":"advance","seconds":2})");
        Ok(R"({"cmd":"solve"})");
        Ok(Json{{"cmd", "advance"}, {"seconds", c.pressAfter}}.dump());

        const Json pressed = Ok(R"({"cmd":"back"})");
        EXPECT_NE(pressed["state"], "Intro");
        EXPECT_NE(pressed["state"], "Playing");
        Ok(R"({"cmd":"advance","seconds":8})");
        const Json results = State();
        EXPECT_EQ(results["state"], "Results");
        EXPECT_EQ(results["popups"], Json::array());
        EXPECT_EQ(results["level"]["mode"], c.mode);

        // The way on pays out and leads home, where both counters agree with the stored game.
        Ok(R"({"cmd":"tap","target":"returnButton"})");
        Ok(R"({"cmd":"advance","seconds":4})");
        const Json home = State();
        EXPECT_EQ(home["state"], "Intro");
        EXPECT_EQ(home["inventory"]["displayed"], home["inventory"]["stored"]);
        Ok(R"({"cmd":"back"})");
        Ok(R"({"cmd":"advance","seconds":1})");
        EXPECT_EQ(State()["popups"], Json::array({"QuitConfirmationUI"})) << "the back key works on the home screen";
    }
}

TEST_F(GameFlowScenario, ADamagedNextLevelShowsTheErrorPopupOverAWorkingHomeScreen) {
    const struct {
        const char* name;
        int completed;  // the level played to its end
        const char* button;
        double wait;  // from the tap to the next level's start
    } cases[] = {
        {"next level button", 1, "playButton", 2},
        {"level set reward", 10, "rewardClaimButton", 6},
    };
    int index = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The shipped assets with the level after the one played cut off halfway.
        const auto assets = dir / ("assets" + std::to_string(index));
        testing::LinkTree(LEXILOOP_SOURCE_ASSETS, assets);
        const auto next = assets / "Levels/en/Progress" / ("Level-" + std::to_string(c.completed + 1) + ".json");
        std::filesystem::remove(next);
        std::ofstream(next) << R"({"levelId":12,"words":[{"word":"ca)";

        ASSERT_NO_FATAL_FAILURE(Open(dir / ("profile" + std::to_string(index++)), false, assets));
        Ok(R"({"cmd":"start"})");
        if (c.completed > 1) {
            ASSERT_NO_FATAL_FAILURE(StoreLevel(c.completed));
            Ok(R"({"cmd":"advance","seconds":1})");
            Ok(R"({"cmd":"tap","target":"PlayButton"})");
        }
        ASSERT_EQ(State()["level"]["number"], c.completed);
        ASSERT_NO_FATAL_FAILURE(FinishLevel());
        const Json stored = Document();

        Ok(Json{{"cmd", "tap"}, {"target", c.button}}.dump());
        Ok(Json{{"cmd", "advance"}, {"seconds", c.wait}}.dump());
        const Json failed = State();
        EXPECT_EQ(failed["state"], "Intro");
        EXPECT_EQ(failed["popups"], Json::array({"ErrorPopup"}));
        EXPECT_EQ(failed["level"]["number"], c.completed) << "no level was started";
        EXPECT_EQ(Document(), stored);

        // Closed with the back key, the popup leaves the home screen, which takes taps; its play
        // button meets the same damaged level and says so again.
        Ok(R"({"cmd":"back"})");
        Ok(R"({"cmd":"advance","seconds":1})");
        EXPECT_EQ(State()["popups"], Json::array());
        Ok(R"({"cmd":"tap","target":"PlayButton"})");
        Ok(R"({"cmd":"advance","seconds":1})");
        const Json again = State();
        EXPECT_EQ(again["state"], "Intro");
        EXPECT_EQ(again["popups"], Json::array({"ErrorPopup"}));
        EXPECT_EQ(Document(), stored);
    }
}

// Each save logs one line.
std::size_t SaveLines(const testing::LogCapture& log) {
    std::size_t n = 0;
    for (const auto& line : log.lines) n += line.message.find("] Saved the game (") != std::string::npos;
    return n;
}

bool Warned(const testing::LogCapture& log, const std::string& part) { return log.Has(LogKind::Warning, part); }

TEST_F(GameFlowScenario, TheFirstStartShowsTheSavedGameOnceAndNoMismatch) {
    Open(dir / "profile");
    Ok(R"({"cmd":"start"})");
    EXPECT_EQ(SaveLines(log), 1u);
    EXPECT_FALSE(Warned(log, "mismatch")) << "a new player has no play data of another level";
    EXPECT_TRUE(log.Has(LogKind::Log, "No play data"));

    // A later start that changes nothing writes nothing.
    log.lines.clear();
    Ok(R"({"cmd":"restart"})");
    EXPECT_EQ(SaveLines(log), 0u);
    EXPECT_FALSE(Warned(log, "mismatch"));
}

TEST_F(GameFlowScenario, OnlyPlayDataOfAnotherLevelWarnsAtTheLevelStart) {
    Open(dir / "profile");
    Ok(R"({"cmd":"start"})");
    const int levelOne = State()["level"]["id"];

    // A finished level leaves its mode's record empty; the next level finds none.
    ASSERT_NO_FATAL_FAILURE(FinishLevel());
    Ok(R"({"cmd":"restart"})");
    Ok(R"({"cmd":"advance","seconds":1})");
    log.lines.clear();
    Ok(R"({"cmd":"tap","target":"PlayButton"})");
    ASSERT_EQ(State()["level"]["number"], 2);
    EXPECT_FALSE(Warned(log, "mismatch"));
    EXPECT_TRUE(log.Has(LogKind::Log, "No play data"));

    // A record that names another level, as an older version of that level left it, is named.
    const struct {
        int levelId;
        int levelNo;
        const char* warning;
    } cases[] = {
        {4242, 1, "LevelId mismatch! 4242 "},
        {levelOne, 7, "LevelNo mismatch! 7 1"},
    };
    for (const auto& c : cases) {
        Json document = Document();
        document["inventory"] = Json::array({{{"type", 1}, {"amount", 1}}});
        document["progressPlayData"]["levelId"] = c.levelId;
        document["progressPlayData"]["levelNo"] = c.levelNo;
        log.lines.clear();
        Ok(Json{{"cmd", "setDocument"}, {"document", document}}.dump());
        EXPECT_TRUE(Warned(log, c.warning)) << c.warning;
        if (c.levelId != levelOne) {
            EXPECT_TRUE(Warned(log, std::to_string(levelOne))) << "both ids are named";
        }
    }
}

}  // namespace
}  // namespace lexiloop
