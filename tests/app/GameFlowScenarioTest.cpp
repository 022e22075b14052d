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

// The back key waits while the results come in and pay out; once the way on can be taken it
// takes the way home, paying what the screen shows as the return button does.
TEST_F(GameFlowScenario, TheBackKeyWaitsForADailyOrRepeatLevelsResultsThenGoesHome) {
    int index = 0;
    for (const char* mode : {"Daily", "Repeat"}) {
        SCOPED_TRACE(mode);
        ASSERT_NO_FATAL_FAILURE(Open(dir / ("case" + std::to_string(index++))));
        Ok(R"({"cmd":"start"})");
        Ok(Json{{"cmd", "startLevel"}, {"mode", mode}, {"number", 3}}.dump());
        Ok(R"({"cmd":"advance","seconds":2})");
        Ok(R"({"cmd":"solve"})");
        // The last word's letters still flying to the board, then the results coming in and paying out.
        for (double pressAfter : {0.0, 3.0}) {
            SCOPED_TRACE(pressAfter);
            const Json pressed = Ok(R"({"cmd":"back"})");
            EXPECT_NE(pressed["state"], "Intro");
            EXPECT_NE(pressed["state"], "Playing");
            Ok(Json{{"cmd", "advance"}, {"seconds", pressAfter}}.dump());
        }
        Ok(R"({"cmd":"advance","seconds":8})");
        const Json results = State();
        EXPECT_EQ(results["state"], "Results");
        EXPECT_EQ(results["popups"], Json::array());
        EXPECT_EQ(results["level"]["mode"], mode);
        EXPECT_EQ(Send(R"({"cmd":"tap","target":"homeButton"})")["ok"], false) << "the way on is the way home already";

        // Home, paid out: both counters agree with the stored game.
        Ok(R"({"cmd":"back"})");
        Ok(R"({"cmd":"advance","seconds":4})");
        const Json home = State();
        EXPECT_EQ(home["state"], "Intro");
        EXPECT_EQ(home["inventory"]["displayed"], home["inventory"]["stored"]);
        if (std::string(mode) == "Daily") {
            EXPECT_GT(home["inventory"]["displayed"]["Coin"], results["inventory"]["displayed"]["Coin"]) << "the daily reward paid";
        }
        Ok(R"({"cmd":"back"})");
        Ok(R"({"cmd":"advance","seconds":1})");
        EXPECT_EQ(State()["popups"], Json::array({"QuitConfirmationUI"})) << "the back key works on the home screen";
    }
}

// A player who wants to stop after a progress level goes home from its results: by the home
// button or the back key, with the set's reward paid when the screen shows one, and the next level
// is the one the play button then starts.
TEST_F(GameFlowScenario, AProgressLevelsResultsGoHomeByTheHomeButtonOrTheBackKey) {
    const struct {
        int level;
        const char* how;  // a tap target, or "back"
        int coinsPaid;    // the set's reward on show
    } cases[] = {
        {5, "homeButton", 0},
        {5, "back", 0},
        {10, "homeButton", 50},
        {10, "back", 50},
    };
    int index = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.level) + " by " + c.how);
        ASSERT_NO_FATAL_FAILURE(Open(dir / ("case" + std::to_string(index++))));
        Ok(R"({"cmd":"start"})");
        StoreLevel(c.level);
        Ok(R"({"cmd":"advance","seconds":2})");
        Ok(R"({"cmd":"tap","target":"PlayButton"})");
        Ok(R"({"cmd":"advance","seconds":2})");
        Ok(R"({"cmd":"solve"})");
        Ok(R"({"cmd":"advance","seconds":1})");
        EXPECT_NE(Ok(R"({"cmd":"back"})")["state"], "Intro") << "not while the screen comes in";
        Ok(R"({"cmd":"advance","seconds":7})");
        const Json results = State();
        ASSERT_EQ(results["state"], "Results");
        EXPECT_EQ(results["inventory"]["stored"]["Level"], c.level + 1);

        if (std::string(c.how) == "back") {
            Ok(R"({"cmd":"back"})");
        } else {
            Ok(Json{{"cmd", "tap"}, {"target", c.how}}.dump());
        }
        Ok(R"({"cmd":"advance","seconds":4})");
        const Json home = State();
        EXPECT_EQ(home["state"], "Intro");
        EXPECT_EQ(home["popups"], Json::array());
        EXPECT_EQ(home["inventory"]["displayed"], home["inventory"]["stored"]);
        EXPECT_EQ(home["inventory"]["displayed"]["Coin"].get<int>() - results["inventory"]["displayed"]["Coin"].get<int>(), c.coinsPaid);
        EXPECT_EQ(home["inventory"]["onDisk"], home["inventory"]["stored"]) << "saved";

        Ok(R"({"cmd":"tap","target":"PlayButton"})");
        Ok(R"({"cmd":"advance","seconds":2})");
        const Json next = State();
        EXPECT_EQ(next["state"], "Playing");
        EXPECT_EQ(next["level"]["number"], c.level + 1);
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


// A saved game left in the middle of a level whose content has since changed (regenerated
// levels): the level starts afresh on its new board, and everything else the saved game holds
// stays as it was.
TEST_F(GameFlowScenario, ASavedLevelWhoseContentChangedStartsAfreshAndKeepsTheRest) {
    Open(dir / "profile");
    Ok(R"({"cmd":"start"})");
    StoreLevel(14);
    // Level 14 as an earlier version of the game had it: "heat" across, "ate" and "hat" down,
    // with "heat" and "ate" found, one extra word and two points of wisdom.
    auto cell = [](int x, int y, char letter, int state) {
        return Json{{"position", {{"x", x}, {"y", y}}}, {"letter", static_cast<int>(letter)}, {"state", state}};
    };
    Json document = Document();
    document["inventory"] = Json::array({{{"type", 1}, {"amount", 14}}, {{"type", 2}, {"amount", 321}},
                                         {{"type", 4}, {"amount", 3}}, {{"type", 3}, {"amount", 40}}});
    document["progressPlayData"] = {
        {"levelId", 259976080}, {"levelNo", 14}, {"version", 0},
        {"otherWords", Json::array({{{"word", "tea"}, {"found", true}}, {{"word", "eat"}, {"found", false}}})},
        {"letters", Json::array({cell(0, 0, 'h', 2), cell(1, 0, 'e', 2), cell(2, 0, 'a', 2), cell(3, 0, 't', 2),
                                 cell(1, 2, 'a', 2), cell(1, 1, 't', 2), cell(3, 2, 'h', 0), cell(3, 1, 'a', 0)})},
        {"wisdom", 2}};
    const Json repeat = document["repeatPlayData"];
    Ok(Json{{"cmd", "setDocument"}, {"document", document}}.dump());
    Ok(R"({"cmd":"advance","seconds":1})");
    log.lines.clear();
    Ok(R"({"cmd":"tap","target":"PlayButton"})");
    Ok(R"({"cmd":"advance","seconds":2})");

    const Json level = State()["level"];
    ASSERT_EQ(level["number"], 14);
    ASSERT_NE(level["id"], 259976080) << "the committed level 14 is not the old one";
    EXPECT_TRUE(Warned(log, "LevelId mismatch! 259976080 " + level["id"].dump()));
    const Json board = Ok(R"({"cmd":"board"})");
    for (const auto& c : board["cells"]) EXPECT_EQ(c["state"], "Hidden") << c.dump();
    for (const auto& w : board["words"]) EXPECT_EQ(w["found"], false) << w.dump();
    EXPECT_EQ(board["extraWordsFound"], Json::array());

    // The inventory, the other modes' records and the level reached are untouched.
    Json stored = Document();
    EXPECT_EQ(stored["repeatPlayData"], repeat);
    auto amount = [](const Json& items, int type) {
        for (const auto& item : items)
            if (item["type"] == type) return item["amount"].get<int>();
        return 0;
    };
    EXPECT_EQ(amount(stored["inventory"], 2), 321);
    EXPECT_EQ(amount(stored["inventory"], 4), 3);
    EXPECT_EQ(amount(stored["inventory"], 3), 40);
    EXPECT_EQ(amount(stored["inventory"], 1), 14);

    // The first word found saves the new level's state over the old one.
    const std::string first = board["words"][0]["word"];
    std::string upper = first;
    for (char& c : upper) c = static_cast<char>(c - 'a' + 'A');
    Ok(Json{{"cmd", "swipe"}, {"letters", upper}}.dump());
    Ok(R"({"cmd":"advance","seconds":2})");
    stored = Document();
    EXPECT_EQ(stored["progressPlayData"]["levelId"], level["id"]);
    EXPECT_EQ(stored["progressPlayData"]["wisdom"], 1) << "the old level's wisdom is not carried over";
    for (const auto& w : stored["progressPlayData"]["otherWords"]) EXPECT_NE(w["word"], "tea");

    // The new level plays to its end and the next one follows.
    // It pays the wisdom of its own words found, none of the old level's.
    ASSERT_NO_FATAL_FAILURE(FinishLevel());
    EXPECT_EQ(amount(Document()["inventory"], 1), 15);
    EXPECT_EQ(amount(Document()["inventory"], 3), 40 + static_cast<int>(board["words"].size()));
}

}  // namespace
}  // namespace lexiloop
