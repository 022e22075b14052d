// Launch to the first interactive frame of the home screen, as a player waits for it: the game's
// own process started cold for a returning player (Level 2, so the start-up ends on the home
// screen), in a real window on a private Xvfb, with audio open (the dummy driver where there is
// no sound device) and the clips synthesised, frames paced as the window loop paces them.
// The time runs from the spawn of the process to the game's line that its home screen takes
// taps, printed after that frame was presented. Also prints the resident memory then.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "DesktopSession.h"
#include "GameProcess.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int RUNS = 15;
constexpr double TARGET_MS = 250;

double At(std::vector<double> v, double q) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<std::size_t>(q * static_cast<double>(v.size())))];
}

[[noreturn]] void Fail(const std::string& what) {
    std::fprintf(stderr, "bench_startup: %s\n", what.c_str());
    std::exit(1);
}

}  // namespace

int main() {
    bench::DesktopSession desktop;
    if (!desktop.ok()) Fail("cannot start Xvfb (install the xvfb package)");
    char pattern[] = "/tmp/lexiloop-bench-XXXXXX";
    if (!mkdtemp(pattern)) Fail("cannot make a profile folder");
    const std::string profile = pattern;
    {
        bench::GameProcess bot({"--data-dir", profile, "--bot", "1"});
        if (bot.LineWith("\"levels\":1").empty()) Fail("the bot did not pass level 1");
        bot.Stop(false);
    }
    std::vector<double> launchMs, rssMb;
    for (int run = -1; run < RUNS; ++run) {  // run -1 warms the file cache
        const auto begin = Clock::now();
        bench::GameProcess game({"--data-dir", profile, "--quit-when-ready"});
        const std::string line = game.LineWith("ready");
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - begin).count();
        if (line.empty()) Fail("the game ended before its home screen was ready");
        double mb = 0;
        if (const auto at = line.find(", "); at != std::string::npos) mb = std::atof(line.c_str() + at + 2);
        game.Stop(false);
        if (run < 0) continue;
        launchMs.push_back(ms);
        rssMb.push_back(mb);
    }
    std::error_code ec;
    std::filesystem::remove_all(profile, ec);
    std::printf("desktop: Xvfb %s, audio through %s, %d cold starts\n", desktop.display().c_str(),
                desktop.audio().c_str(), RUNS);
    std::printf("launch -> interactive home screen: %.1f ms median (min %.1f, p90 %.1f, max %.1f); target <= %.0f ms: %s\n",
                At(launchMs, 0.5), At(launchMs, 0), At(launchMs, 0.9), At(launchMs, 1.0), TARGET_MS,
                At(launchMs, 0.5) <= TARGET_MS ? "met" : "MISSED");
    std::printf("resident memory at that frame: %.1f MB median\n", At(rssMb, 0.5));
    return 0;
}
