// Whole games driven through the scenario driver, as a player meets them.
#include "app/ScenarioDriver.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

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

}  // namespace
}  // namespace lexiloop
