#pragma once
// The lexiloop command line: what the player or a test asked for, parsed and checked before
// anything is opened. Parsing never exits the process; the caller prints and returns the code.
#include <filesystem>
#include <optional>
#include <string>

#include "platform/time/DateTime.h"

namespace lexiloop {

struct CommandLineOptions {
    std::optional<std::filesystem::path> dataDir;
    std::optional<std::filesystem::path> assetsDir;
    bool headless = false;                     // also set by --script and --bot
    std::optional<std::string> script;         // a file, or "-" for standard input
    std::optional<int> bot;                    // levels to play
    std::optional<std::filesystem::path> screenshot;
    double screenshotAfter = 0;                // seconds of game time
    int windowWidth = 540;
    int windowHeight = 960;
    std::optional<DateTime> clock;             // local start time of the game's clock
    bool offline = false;
    std::string cloud;                         // a lexiloop-cloud server's URL; empty: local
    std::string cloudCa;                       // its certificate, for a self-signed HTTPS server
    bool deliverNotifications = false;
};

struct CommandLine {
    bool exit = false;     // true: print `out` / `err` and return `exitCode` without running
    int exitCode = 0;      // 0 for --help / --version, 2 for a usage error
    std::string out;
    std::string err;
    CommandLineOptions options;

    static CommandLine Parse(int argc, const char* const* argv);
    static std::string Usage();
};

}  // namespace lexiloop
