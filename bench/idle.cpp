// What a static screen costs: the game's own process in a window on a private Xvfb, audio open
// (the dummy driver where there is no sound device) with the music on, left alone on the home
// screen, on a popup (the quit question, opened with Escape) and on the play screen of a level
// (opened with a click on the home screen's level button), each measured over 10 s after it
// has settled: CPU time of the whole process as a share of one core, and its resident memory.
// Drives the window with xdotool, as a player's mouse and keyboard would.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>
#include <thread>

#include "DesktopSession.h"
#include "GameProcess.h"

namespace {

constexpr double MEASURE_SECONDS = 10;
constexpr double TARGET_PERCENT = 2;
constexpr double TARGET_MB = 100;

[[noreturn]] void Fail(const std::string& what) {
    std::fprintf(stderr, "bench_idle: %s\n", what.c_str());
    std::exit(1);
}

// Joined pieces (GCC 12 warns falsely about `"literal" + std::string` at -O2).
std::string Cat(std::initializer_list<std::string_view> parts) {
    std::string out;
    for (std::string_view p : parts) out.append(p);
    return out;
}

void Wait(double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }

void Xdotool(const std::string& args) {
    if (std::system(Cat({"xdotool ", args, " >/dev/null 2>&1"}).c_str()) != 0) Fail(Cat({"xdotool ", args, " failed"}));
}

void Measure(bench::GameProcess& game, const char* screen) {
    const double before = game.CpuSeconds();
    Wait(MEASURE_SECONDS);
    const double percent = (game.CpuSeconds() - before) / MEASURE_SECONDS * 100;
    const double mb = game.ResidentMegabytes();
    std::printf("%-34s %5.2f %% of one core (target <= %.0f %%: %s), %5.1f MB resident (target <= %.0f MB: %s)\n",
                screen, percent, TARGET_PERCENT, percent <= TARGET_PERCENT ? "met" : "MISSED", mb, TARGET_MB,
                mb <= TARGET_MB ? "met" : "MISSED");
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    const std::string size = argc > 1 ? argv[1] : "540x960";
    bench::DesktopSession desktop;
    if (!desktop.ok()) Fail("cannot start Xvfb (install the xvfb package)");
    char pattern[] = "/tmp/lexiloop-bench-XXXXXX";
    if (!mkdtemp(pattern)) Fail("cannot make a profile folder");
    const std::string profile = pattern;
    {
        // Past level 2, whose hint tutorial would keep its hand moving on the play screen.
        bench::GameProcess bot({"--data-dir", profile, "--bot", "3"});
        if (bot.LineWith("\"levels\":3").empty()) Fail("the bot did not pass level 3");
        bot.Stop(false);
    }
    std::printf("desktop: Xvfb %s, audio through %s, window %s, each screen over %.0f s\n", desktop.display().c_str(),
                desktop.audio().c_str(), size.c_str(), MEASURE_SECONDS);
    bench::GameProcess game({"--data-dir", profile, "--window", size});
    Xdotool("search --sync --name Lexiloop");
    Wait(4);  // the start-up and the home screen's entrance
    Measure(game, "home screen");
    int w = 0, h = 0;
    std::sscanf(size.c_str(), "%dx%d", &w, &h);
    // The pointer over the window gives it the keyboard (Xvfb has no window manager).
    Xdotool(Cat({"search --name Lexiloop mousemove --window %1 ", std::to_string(w / 2), " ", std::to_string(h / 10)}));
    Xdotool("key Escape");
    Wait(2);
    Measure(game, "popup (the quit question)");
    Xdotool("key Escape");
    Wait(1.5);
    // The level button sits at 0.635 of the height in the portrait layout, wherever the window's shape.
    Xdotool(Cat({"search --name Lexiloop mousemove --window %1 ", std::to_string(w / 2), " ",
                 std::to_string(static_cast<int>(h * 0.635)), " click 1"}));
    Wait(5);
    Measure(game, "play screen, nothing moving");
    const double peak = game.Stop();
    std::printf("peak resident memory of the run: %.1f MB\n", peak);
    std::error_code ec;
    std::filesystem::remove_all(profile, ec);
    return 0;
}
