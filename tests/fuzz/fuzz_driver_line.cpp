// One scenario-driver line, parsed and dispatched by the driver of a built but unstarted game
// (every command that needs a started game refuses at once). Whatever the line, the answer is
// one JSON object with "ok", as scripts read it. Commands that run frames, rebuild the game or
// write outside the profile are left out: they would make each run cost seconds, or write where
// the input says.
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <set>

#include "FuzzInput.h"
#include "app/HeadlessSession.h"
#include "app/ScenarioDriver.h"
#include "platform/time/DateTime.h"

using namespace lexiloop;

namespace {

std::filesystem::path profileDir;
std::unique_ptr<ScenarioDriver> driver;

struct Cleanup {
    ~Cleanup() {
        driver.reset();
        std::error_code ec;
        if (!profileDir.empty()) std::filesystem::remove_all(profileDir, ec);
    }
} cleanup;

bool RunsTheGame(std::string_view line) {
    static const std::set<std::string, std::less<>> heavy = {"start", "restart",     "advance",
                                                             "solve", "setDocument", "screenshot"};
    const auto json = nlohmann::ordered_json::parse(line, nullptr, false);
    if (!json.is_object()) return false;
    for (const auto& [key, value] : json.items()) {
        if (value.is_string() && heavy.contains(value.get_ref<const std::string&>())) return true;
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietLog();
    setenv("TZ", "UTC", 1);
    tzset();
    char dir[] = "/tmp/lexiloop-fuzz-driver-XXXXXX";
    if (!mkdtemp(dir)) fuzz::Fail(std::string("cannot make a profile folder: ") + std::strerror(errno));
    profileDir = dir;
    HeadlessSession::Options options;
    options.dataDir = profileDir;
    options.assetsDir = LEXILOOP_SOURCE_ASSETS;
    options.clock = DateTime::ParseIso("2026-03-05T14:00:00", DateTimeKind::Local);
    options.offline = true;
    std::string error;
    auto session = HeadlessSession::Open(options, error);
    if (!session) fuzz::Fail("cannot open the profile: " + error);
    driver = std::make_unique<ScenarioDriver>(std::move(session));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string line(fuzz::Text(data, size));
    if (RunsTheGame(line)) return 0;
    const std::string answer = driver->Execute(line);
    const auto json = nlohmann::ordered_json::parse(answer, nullptr, false);
    if (!json.is_object() || !json.contains("ok") || !json["ok"].is_boolean()) {
        fuzz::Fail("the answer is not a JSON object with \"ok\": " + answer);
    }
    if (!json["ok"].get<bool>() && !(json.contains("error") && json["error"].is_string())) {
        fuzz::Fail("a refusal without an error text: " + answer);
    }
    if (answer.find('\n') != std::string::npos) fuzz::Fail("the answer spans lines: " + answer);
    return 0;
}
