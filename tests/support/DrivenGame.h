#pragma once
// A whole game on a fresh profile in a temp folder, driven line by line through the scenario
// driver as a player (or a script) drives it: every press goes in through the engine's input.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "app/ScenarioDriver.h"
#include "platform/Log.h"
#include "services/utils/Utils.h"
#include "support/LinkTree.h"
#include "support/ScopedTimeZone.h"
#include "support/TempDir.h"

namespace lexiloop::testing {

class DrivenGame {
public:
    using Json = nlohmann::ordered_json;

    // Without a window size nothing is drawn, which keeps the many frames cheap; screenshots need one.
    // `damagedLevel`: that progress level's file is cut off halfway in the game's assets.
    // `profile`: a profile folder that outlives this game (by default one inside `dir`).
    // `cloud`: the lexiloop-cloud server the game signs in to and saves on, as with --cloud.
    // `draw` false: the window's size for layout and taps, pixels only for screenshots.
    // `paintBackgrounds`: backgrounds painted at the window's size, as a desktop window has them.
    // `cloudCa`: the certificate an HTTPS cloud server's is checked against, as with --cloud-ca.
    explicit DrivenGame(std::optional<std::pair<int, int>> window = std::nullopt, int damagedLevel = 0,
                        std::optional<std::filesystem::path> profile = std::nullopt, bool offline = false,
                        std::string cloud = {}, bool draw = true, bool paintBackgrounds = false,
                        std::string cloudCa = {}) {
        Log::SetStderrEnabled(false);
        HeadlessSession::Options options;
        options.dataDir = profile ? *profile : dir / "profile";
        options.assetsDir = LEXILOOP_SOURCE_ASSETS;
        if (damagedLevel > 0) {
            options.assetsDir = dir / "assets";
            LinkTree(LEXILOOP_SOURCE_ASSETS, *options.assetsDir);
            const auto level = *options.assetsDir / "Levels/en/Progress" / ("Level-" + std::to_string(damagedLevel) + ".json");
            std::filesystem::remove(level);
            std::ofstream(level) << R"({"levelId":12,"words":[{"word":"ca)";
        }
        options.clock = DateTime(2026, 12, 23, 13, 59, 0, DateTimeKind::Local);
        options.screenSize = window;
        options.offline = offline;
        options.cloud = std::move(cloud);
        options.cloudCa = std::move(cloudCa);
        options.drawEachFrame = draw;
        options.paintBackgrounds = paintBackgrounds;
        std::string error;
        auto session = HeadlessSession::Open(options, error);
        if (!session) throw std::runtime_error(error);
        driver = std::make_unique<ScenarioDriver>(std::move(session));
    }
    ~DrivenGame() { Log::SetStderrEnabled(true); }

    Json Send(const Json& command) { return Json::parse(driver->Execute(command.dump())); }
    Json Ok(const Json& command) {
        Json answer = Send(command);
        EXPECT_EQ(answer["ok"], true) << command.dump() << " -> " << answer.dump();
        return answer;
    }
    void Advance(double seconds) { Ok({{"cmd", "advance"}, {"seconds", seconds}}); }
    Json State() { return Ok({{"cmd", "state"}}); }
    Json Popups() { return State()["popups"]; }
    int Displayed(const char* type) { return State()["inventory"]["displayed"][type].get<int>(); }
    int Stored(const char* type) { return State()["inventory"]["stored"][type].get<int>(); }
    // True when the tap went in; `lastError` keeps the driver's reason when it did not.
    bool Tap(const std::string& target) {
        const Json answer = Send({{"cmd", "tap"}, {"target", target}});
        lastError = answer.value("error", "");
        return answer["ok"] == true;
    }
    std::string lastError;

    // Analytics event names from index `since` on.
    std::vector<std::string> EventNames(std::size_t since = 0) {
        std::vector<std::string> names;
        const Json answer = Ok({{"cmd", "events"}, {"since", since}});
        for (const auto& e : answer["events"])
            if (e["sink"] == "analytics") names.push_back(e["name"]);
        return names;
    }
    int Count(const std::string& event) {
        const auto names = EventNames();
        return static_cast<int>(std::count(names.begin(), names.end(), event));
    }

    // Stores the saved game as `edit` changes it, as if played elsewhere, and restarts.
    void EditDocument(const std::function<void(Json&)>& edit) {
        Json document = Ok({{"cmd", "document"}})["document"];
        edit(document);
        Ok({{"cmd", "setDocument"}, {"document", document}});
        Advance(2);
    }

    // Stores the saved game with the next progress level set, as if played elsewhere, and restarts.
    // Today's daily gift counts as taken unless `giftWaiting`: its popup would cover the home screen.
    void SetLevel(int level, bool giftWaiting = false) {
        Json document = Ok({{"cmd", "document"}})["document"];
        bool set = false;
        for (auto& entry : document["inventory"])
            if (entry["type"] == 1) entry["amount"] = level, set = true;
        if (!set) document["inventory"].push_back({{"type", 1}, {"amount", level}});
        document["tutorialData"]["swipe"] = true;
        document["lastDailyGiftClaimTime"] =
            giftWaiting ? 0 : Utils::DateTimeToUnixTimeStamp(driver->session().clock().Now());
        Ok({{"cmd", "setDocument"}, {"document", document}});
        Advance(2);
    }

    ScopedTimeZone zone{"UTC"};
    TempDir dir;
    std::unique_ptr<ScenarioDriver> driver;
};

}  // namespace lexiloop::testing
