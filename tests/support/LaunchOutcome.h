#pragma once
// Runs the lexiloop command line in this process, as `lexiloop ARGS...` would, with the console
// kept off stderr; gives the exit code and what it printed.
#include <sstream>
#include <string>
#include <vector>

#include "app/Launcher.h"
#include "platform/Log.h"

namespace lexiloop::testing {

struct LaunchOutcome {
    int code;
    std::string out, err;
};

inline LaunchOutcome Launch(const std::vector<std::string>& args) {
    std::vector<const char*> argv{"lexiloop"};
    for (const auto& a : args) argv.push_back(a.c_str());
    std::ostringstream out, err;
    Log::SetStderrEnabled(false);
    const int code = Launcher::Run(static_cast<int>(argv.size()), argv.data(), out, err);
    Log::SetStderrEnabled(true);
    return {code, out.str(), err.str()};
}

}  // namespace lexiloop::testing
