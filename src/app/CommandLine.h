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
    bool windowGiven = false;                  // --window was on the command line
    std::string renderer = "auto";             // auto, gpu or software
    bool quitWhenReady = false;                // report the start-up time and quit (benchmarks)
    std::optional<std::filesystem::path> frameLog;  // a line per window frame (benchmarks)
    std::optional<DateTime> clock;             // local start time of the game's clock
    bool offline = false;
    std::string cloud;                         // a lexiloop-cloud server's URL; empty: local
    std::string cloudCa;                       // its certificate, for a self-signed HTTPS server
    bool deliverNotifications = false;
};

struct CommandLine {
    // A window's width and height, on the command line and in the scenario driver's resize.
    static constexpr int MIN_WINDOW = 100;
    static constexpr int MAX_WINDOW = 16384;

    bool exit = false;     // true: print `out` / `err` and return `exitCode` without running
    int exitCode = 0;      // 0 for --help / --version, 2 for a usage error
    std::string out;
    std::string err;
    // Lines of the config file that set nothing, one warning line each; printed, not fatal, so a
    // stray line in a file the player edited never keeps the game from starting.
    std::string warnings;
    CommandLineOptions options;

    static CommandLine Parse(int argc, const char* const* argv);
    static std::string Usage();
};

}  // namespace lexiloop
