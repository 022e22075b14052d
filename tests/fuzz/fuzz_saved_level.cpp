// A saved game laid onto a real level as a player's next start lays it: the document is stored,
// the game started again on it (the loader reads it, the level starts with its play data) and
// the level played to its end through the wheel. Whatever the document holds, the game does not
// break, every amount of the inventory stays in its range, and finishing the level pays one
// wisdom at most per board word, never more, never a loss.
//
// The input is a saved game; the harness points its level in progress at one of the first three
// progress levels (the one the inventory asks to play next, taken to 1..3), as every other level
// number would leave the play data unused, and starts that level as the home screen's play
// button does.
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <limits>
#include <memory>

#include "FuzzInput.h"
#include "app/HeadlessSession.h"
#include "app/ScenarioDriver.h"
#include "platform/time/DateTime.h"

using namespace lexiloop;
using Json = nlohmann::ordered_json;

namespace {

std::filesystem::path profileDir;
std::unique_ptr<ScenarioDriver> driver;
int levelIds[3] = {};

struct Cleanup {
    ~Cleanup() {
        driver.reset();
        std::error_code ec;
        if (!profileDir.empty()) std::filesystem::remove_all(profileDir, ec);
    }
} cleanup;

Json Send(const Json& command) { return Json::parse(driver->Execute(command.dump())); }

void CheckRanges(const Json& inventory, const char* which) {
    for (const auto& [kind, amount] : inventory.items()) {
        if (!amount.is_number_integer() || amount.get<long long>() < 0 ||
            amount.get<long long>() > std::numeric_limits<int>::max())
            fuzz::Fail(std::string(which) + " " + kind + " is out of range: " + amount.dump());
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietLog();
    setenv("TZ", "UTC", 1);
    tzset();
    char dir[] = "/tmp/lexiloop-fuzz-level-XXXXXX";
    if (!mkdtemp(dir)) fuzz::Fail(std::string("cannot make a profile folder: ") + std::strerror(errno));
    profileDir = dir;
    HeadlessSession::Options options;
    options.dataDir = profileDir;
    options.assetsDir = LEXILOOP_SOURCE_ASSETS;
    options.clock = DateTime::ParseIso("2026-03-05T14:00:00", DateTimeKind::Local);
    // Online, for the local provider: a new profile signs in before its saved game is read.
    options.offline = false;
    std::string error;
    auto session = HeadlessSession::Open(options, error);
    if (!session) fuzz::Fail("cannot open the profile: " + error);
    driver = std::make_unique<ScenarioDriver>(std::move(session));
    if (Send({{"cmd", "start"}})["ok"] != true) fuzz::Fail("the game does not start");
    for (int n = 1; n <= 3; ++n) {
        AssetLoader assets(LEXILOOP_SOURCE_ASSETS);
        const auto json = assets.LoadJson("Levels/en/Progress/Level-" + std::to_string(n));
        if (!json || !json->contains("levelId")) fuzz::Fail("no level " + std::to_string(n) + " in the assets");
        levelIds[n - 1] = (*json)["levelId"].get<int>();
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Json document = Json::parse(fuzz::Text(data, size), nullptr, false);
    if (!document.is_object()) return 0;
    // The level the inventory names next, one of the first three; the play data points at it.
    int level = 1;
    if (document.contains("inventory") && document["inventory"].is_array()) {
        for (auto& entry : document["inventory"]) {
            if (entry.is_object() && entry.value("type", Json()) == 1) {
                const Json amount = entry.value("amount", Json());
                level = amount.is_number_integer() ? static_cast<int>((((amount.get<long long>() - 1) % 3) + 3) % 3) + 1 : 1;
                entry["amount"] = level;
            }
        }
    }
    if (!document.contains("progressPlayData") || !document["progressPlayData"].is_object()) document["progressPlayData"] = Json::object();
    document["progressPlayData"]["levelId"] = levelIds[level - 1];
    document["progressPlayData"]["levelNo"] = level;
    // No popup of the day in front of the wheel.
    document["lastDailyGiftClaimTime"] = 1772719200;
    document["tutorialData"] = {{"swipe", true}, {"hint", true}, {"dart", true}, {"multipleHint", true}};

    if (Send({{"cmd", "setDocument"}, {"document", document.dump()}})["ok"] != true) return 0;
    Json state = Send({{"cmd", "state"}});
    if (state["ok"] != true) fuzz::Fail("no state after a start: " + state.dump());
    CheckRanges(state["inventory"]["stored"], "stored");
    // The notices a damaged saved game brings are answered as a player answers them: OK, and play
    // on with the stored game (the level reached by the input before is usually ahead of it).
    for (int i = 0; i < 3 && !state["popups"].empty(); ++i) {
        const std::string top = state["popups"].back().get<std::string>();
        const char* button = top == "SavedGameNoticePopup"   ? "SavedGameNoticePopup.okButton"
                             : top == "SavedGameBehindPopup" ? "SavedGameBehindPopup.keepButton"
                                                             : nullptr;
        if (!button) break;
        Send({{"cmd", "tap"}, {"target", button}});
        Send({{"cmd", "advance"}, {"seconds", 1}});
        state = Send({{"cmd", "state"}});
    }
    // Past level 1 the start opens the home screen; its play button starts the level.
    if (state["state"] == "Intro" && state["popups"].empty()) {
        Send({{"cmd", "tap"}, {"target", "PlayButton"}});
        Send({{"cmd", "advance"}, {"seconds", 2}});
        state = Send({{"cmd", "state"}});
    }
    if (state["state"] != "Playing" || !state["popups"].empty()) return 0;  // a notice first, or another level
    const int before = state["inventory"]["stored"]["Wisdom"].get<int>();
    const Json board = Send({{"cmd", "board"}});
    const long long words = static_cast<long long>(board["words"].size());
    const Json solved = Send({{"cmd", "solve"}});
    if (solved["ok"] != true) return 0;
    Send({{"cmd", "advance"}, {"seconds", 12}});
    state = Send({{"cmd", "state"}});
    CheckRanges(state["inventory"]["stored"], "stored");
    CheckRanges(state["inventory"]["displayed"], "displayed");
    const long long after = state["inventory"]["stored"]["Wisdom"].get<long long>();
    const long long most = std::min<long long>(before + words, std::numeric_limits<int>::max());
    if (after < before || after > most) {
        fuzz::Fail("finishing the level took wisdom from " + std::to_string(before) + " to " + std::to_string(after) +
                   " with " + std::to_string(words) + " board words");
    }
    if (state["inventory"]["stored"]["Level"] != level + 1)
        fuzz::Fail("the level was not finished: " + state["inventory"]["stored"].dump());
    return 0;
}
