#pragma once
// The headless scenario driver: one JSON command a line in, one JSON answer a line out, run on
// a whole game (HeadlessSession). A line that is not JSON, an unknown command or a command that
// fails answers {"ok":false,"error":...} and the driver goes on with the next line. Owns the session.
// Presses, swipes and keys go in through the engine's input (HeadlessInput).
#include <iosfwd>
#include <map>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "app/CommandLine.h"
#include "app/HeadlessInput.h"
#include "app/HeadlessSession.h"

namespace lexiloop {

class ScenarioDriver {
public:
    explicit ScenarioDriver(std::unique_ptr<HeadlessSession> session);

    // `lexiloop --script FILE|-`: opens the profile, answers the script, returns the exit code
    // (0 when the script was read to its end, 1 when it cannot be read, 3 for an unusable profile).
    static int Main(const CommandLineOptions& options, std::istream& standardInput, std::ostream& out, std::ostream& err);

    // Answers every line of `in` (blank lines are skipped) until its end.
    void Run(std::istream& in, std::ostream& out);
    // One command line in, its compact JSON answer out.
    std::string Execute(const std::string& line);

    HeadlessSession& session() { return *session_; }

private:
    using Json = nlohmann::ordered_json;
    using Handler = Json (ScenarioDriver::*)(const Json& command);

    Json Clock(const Json& command);
    Json AdvanceTime(const Json& command);
    Json Start(const Json& command);
    Json Restart(const Json& command);
    Json State(const Json& command);
    Json Swipe(const Json& command);
    Json Type(const Json& command);
    Json Tap(const Json& command);
    Json TapTile(const Json& command);
    Json Back(const Json& command);
    Json Pause(const Json& command);
    Json Resume(const Json& command);
    Json Solve(const Json& command);
    Json StartLevel(const Json& command);
    Json Board(const Json& command);
    Json Wheel(const Json& command);
    Json Document(const Json& command);
    Json SetDocument(const Json& command);
    Json Events(const Json& command);
    Json Notifications(const Json& command);
    Json Prefs(const Json& command);
    Json SetPref(const Json& command);
    Json Screenshot(const Json& command);
    Json Resize(const Json& command);
    Json Card(const Json& command);
    Json Collection(const Json& command);
    Json Stats(const Json& command);

    void RequireStarted() const;

    std::unique_ptr<HeadlessSession> session_;
    HeadlessInput input_;
    std::map<std::string, Handler> handlers_;
};

}  // namespace lexiloop
