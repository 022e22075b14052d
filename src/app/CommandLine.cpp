#include "app/CommandLine.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <charconv>
#include <string_view>
#include <vector>
#include <cstdlib>
#include <fstream>

#include "platform/cloud/HttpClient.h"

#include "services/utils/ClockRange.h"

namespace lexiloop {

namespace {

constexpr int kMinWindow = CommandLine::MIN_WINDOW;
constexpr int kMaxWindow = CommandLine::MAX_WINDOW;

// "540x960" -> (540, 960); nullopt otherwise.
std::optional<std::pair<int, int>> ParseWindow(const std::string& text) {
    // For "540x960" the first x is at 3, so the width is read from characters 0 to 2 and the
    // height from 4 to 6.
    const auto x = text.find('x');
    // Both sides need a character: "x960" and "540x" end here.
    if (x == std::string::npos || x == 0 || x + 1 == text.size()) return std::nullopt;
    int w = 0, h = 0;
    const char* end = text.data() + text.size();
    const auto a = std::from_chars(text.data(), text.data() + x, w);
    const auto b = std::from_chars(text.data() + x + 1, end, h);
    // Each number must use up its whole side, which turns away "540x960x2" and "54ax960"; a number
    // too big for int shows up in ec.
    if (a.ptr != text.data() + x || a.ec != std::errc() || b.ptr != end || b.ec != std::errc()) return std::nullopt;
    if (w < kMinWindow || w > kMaxWindow || h < kMinWindow || h > kMaxWindow) return std::nullopt;
    return std::pair{w, h};
}

// The profile's config folder: DIR/config with --data-dir DIR, else the XDG one. Read before
// parsing, since the file's values come in with the command line's.
std::string DefaultConfigFile(int argc, const char* const* argv) {
    // The first --data-dir decides, in either spelling. Without one, an environment variable that
    // is set but empty counts as unset.
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--data-dir" && i + 1 < argc) return (std::filesystem::path(argv[i + 1]) / "config/lexiloop.conf").string();
        // 11 is the length of "--data-dir=", so "--data-dir=/tmp/p" leads to
        // /tmp/p/config/lexiloop.conf.
        if (arg.rfind("--data-dir=", 0) == 0) return (std::filesystem::path(arg.substr(11)) / "config/lexiloop.conf").string();
    }
    const char* config = std::getenv("XDG_CONFIG_HOME");
    const char* home = std::getenv("HOME");
    if (config && *config) return (std::filesystem::path(config) / "lexiloop/lexiloop.conf").string();
    if (home && *home) return (std::filesystem::path(home) / ".config/lexiloop/lexiloop.conf").string();
    // An empty result tells Parse that there is no default file to look for.
    return {};
}

// A CLI11 check answers with an empty string for a good value and with the error text for a bad
// one.
std::string NotEmpty(const std::string& v) { return v.empty() ? "must not be empty" : ""; }

struct Parser {
    CLI::App app{"Lexiloop, a crossword-style word puzzle game.", "lexiloop"};
    CommandLineOptions o;
    std::string window, clock, script, dataDir, assetsDir, screenshot, frameLog;

    Parser() {
        // Any option may also stand in the profile's config file, e.g. cloud = "http://192.168.1.5:8470"
        app.set_config("--config", "", "Read options from this file (default: lexiloop.conf in the profile's config folder, when present)")
            ->type_name("FILE");
        app.set_version_flag("--version", "lexiloop " LEXILOOP_VERSION, "Print the version and exit");
        app.add_option("--data-dir", dataDir, "Player profile folder (default: the XDG data folder, ~/.local/share/lexiloop)")
            ->type_name("DIR")
            ->check(NotEmpty);
        app.add_option("--assets", assetsDir, "Asset folder (default: $LEXILOOP_ASSETS, the installed or the source tree's assets)")
            ->type_name("DIR")
            ->check(CLI::ExistingDirectory);
        app.add_flag("--headless", o.headless, "Run without a window");
        auto* scriptOpt = app.add_option("--script", script, "Run a headless scenario of JSON lines from FILE, or - for standard input")
            ->type_name("FILE|-")
            ->check([](const std::string& v) {
                std::string path = v;
                return v == "-" ? std::string() : CLI::ExistingFile(path);
            });
        auto* botOpt = app.add_option("--bot", o.bot, "Play N levels headless and report")->type_name("N")->check(CLI::Range(1, 1000000));
        auto* shotOpt = app.add_option("--screenshot", screenshot, "Write a PNG of the screen, then quit")
                            ->type_name("PNG")
                            ->check(NotEmpty);
        app.add_option("--after", o.screenshotAfter, "Seconds of game time before the screenshot (default 0)")
            ->type_name("SECONDS")
            ->check(CLI::NonNegativeNumber)
            ->needs(shotOpt);
        app.add_option("--window", window, "Window size (default 540x960, or the size the window last had)")->type_name("WxH")->check([](const std::string& v) {
            return ParseWindow(v) ? std::string() : "expected WIDTHxHEIGHT, each " + std::to_string(kMinWindow) + " to " +
                                                         std::to_string(kMaxWindow) + ", got " + v;
        });
        app.add_option("--renderer", o.renderer,
                       "Drawing: auto (the GPU when there is one, else our own software compositor), gpu, software")
            ->type_name("auto|gpu|software")
            ->check(CLI::IsMember({"auto", "gpu", "software"}));
        app.add_flag("--quit-when-ready", o.quitWhenReady,
                     "Print the time from launch to the first interactive frame of the home screen, then quit");
        app.add_option("--frame-log", frameLog,
                       "Write a line per window frame to FILE: its milliseconds, whether it was drawn, the screen")
            ->type_name("FILE")
            ->check(NotEmpty);
        app.add_option("--clock", clock, "Start the game's clock at this local time, e.g. 2024-03-05T14:00")
            ->type_name("ISO-LOCAL-TIME")
            ->check([](const std::string& v) {
                const auto local = DateTime::ParseIso(v, DateTimeKind::Local);
                if (!local) return "expected a local time like 2024-03-05T14:00:00, got " + v;
                if (!ClockRange::Contains(*local)) return "the clock must be " + ClockRange::Describe() + ", got " + v;
                return std::string();
            });
        app.add_flag("--offline", o.offline, "The device reports no network");
        app.add_option("--cloud", o.cloud, "Sign in and save on this lexiloop-cloud server (http://HOST:PORT or https://…)")
            ->type_name("URL")
            ->check([](const std::string& v) {
                return HttpClient::IsServerUrl(v) ? std::string() : "expected http://HOST:PORT or https://HOST:PORT, got " + v;
            });
        app.add_option("--cloud-ca", o.cloudCa, "Certificate (PEM) that a self-signed HTTPS server's is checked against")
            ->type_name("FILE")
            ->check(CLI::ExistingFile);
        app.add_flag("--deliver-notifications", o.deliverNotifications, "Show due reminders through the desktop notification service");
        scriptOpt->excludes(botOpt);
    }

    void Finish() {
        if (!dataDir.empty()) o.dataDir = dataDir;
        if (!assetsDir.empty()) o.assetsDir = assetsDir;
        if (!script.empty()) o.script = script;
        if (!screenshot.empty()) o.screenshot = screenshot;
        if (!frameLog.empty()) o.frameLog = frameLog;
        if (!window.empty()) {
            std::tie(o.windowWidth, o.windowHeight) = *ParseWindow(window);
            o.windowGiven = true;
        }
        if (!clock.empty()) o.clock = DateTime::ParseIso(clock, DateTimeKind::Local);
        if (o.script || o.bot) o.headless = true;
    }
};

std::string Trimmed(const std::string& text) {
    const auto begin = text.find_first_not_of(" \t\r");
    if (begin == std::string::npos) return {};
    return text.substr(begin, text.find_last_not_of(" \t\r") - begin + 1);
}

// The config file's lines that name no option (CLI11 passes over them without a word): a
// misspelt "cloud" would otherwise leave the player wondering why the game stays local.
std::string UnknownConfigLines(const CLI::App& app, const std::string& file) {
    std::ifstream in(file);
    std::string warnings, line;
    for (int number = 1; std::getline(in, line); ++number) {
        const std::string text = Trimmed(line);
        if (text.empty() || text[0] == '#' || text[0] == ';' || text[0] == '[') continue;
        std::string key = Trimmed(text.substr(0, text.find('=')));
        if (key.size() >= 2 && (key.front() == '"' || key.front() == '\'') && key.back() == key.front())
            key = key.substr(1, key.size() - 2);
        std::string dashed = key;
        std::replace(dashed.begin(), dashed.end(), '_', '-');
        const bool known = !key.empty() && key.find_first_of(" \t") == std::string::npos && key != "config" &&
                           const_cast<CLI::App&>(app).get_option_no_throw("--" + dashed) != nullptr;
        if (!known) {
            warnings += "lexiloop: warning: " + file + " line " + std::to_string(number) + ": \"" + text +
                        "\" is not a setting (expected NAME = VALUE with NAME one of the options in --help); ignored\n";
        }
    }
    return warnings;
}

}  // namespace

std::string CommandLine::Usage() { return Parser().app.help(); }

CommandLine CommandLine::Parse(int argc, const char* const* argv) {
    Parser p;
    CommandLine result;
    std::vector<const char*> args(argv, argv + argc);
    const std::string config = DefaultConfigFile(argc, argv);
    const bool named = std::any_of(args.begin() + (argc > 0 ? 1 : 0), args.end(), [](const char* a) {
        return std::string_view(a) == "--config" || std::string_view(a).rfind("--config=", 0) == 0;
    });
    std::error_code ec;
    if (!named && !config.empty() && std::filesystem::is_regular_file(config, ec)) {
        args.push_back("--config");
        args.push_back(config.c_str());
    }
    try {
        p.app.parse(static_cast<int>(args.size()), args.data());
        p.Finish();
        if (const CLI::Option* file = p.app.get_config_ptr(); file && file->count() > 0)
            result.warnings = UnknownConfigLines(p.app, file->as<std::string>());
        result.options = p.o;
    } catch (const CLI::CallForHelp&) {
        result.exit = true;
        result.out = p.app.help();
    } catch (const CLI::CallForVersion&) {
        result.exit = true;
        result.out = "lexiloop " LEXILOOP_VERSION "\n";
    } catch (const CLI::ParseError& e) {
        result.exit = true;
        result.exitCode = 2;
        std::string message = e.what();
        for (char& c : message)
            if (c == '\n') c = ' ';
        result.err = "lexiloop: " + message + "\n" + p.app.help();
    }
    return result;
}

}  // namespace lexiloop
