// An evening in a window: the game's own process on a private Xvfb, played through 40 progress
// levels from level 501 (two level-set changes on the way) at 540x960 and at 1080x1920, with the
// keyboard and mouse as a player gives them (through xdotool): each board word typed a letter at
// a time and sent with Return, the results screen's buttons taken with Return, a popup answered
// with Escape. The profile reaches the first level through the headless bot. The game writes a
// line per frame (--frame-log); from it come the frame times (update + render + present, frames
// that drew something) over the whole session, the frames of the level-set changes on their own,
// and the states the benchmark waits for. The resident memory is read after every level, once
// its results screen is up. BENCH_FRAMES=PREFIX keeps each size's frame log as PREFIX<WxH>.
// Usage: bench_session [WxH ...] [--levels N] [--from LEVEL]
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "DesktopSession.h"
#include "GameProcess.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int STATE_INTRO = 1, STATE_PLAYING = 3, STATE_RESULTS = 6;
constexpr double KEY_DELAY_MS = 45;    // between the letters of a typed word
constexpr double WORD_PAUSE_S = 0.35;  // between words, while the letters fly to the board

[[noreturn]] void Fail(const std::string& what) {
    std::fprintf(stderr, "bench_session: %s\n", what.c_str());
    std::exit(1);
}

std::string Cat(std::initializer_list<std::string_view> parts) {
    std::string out;
    for (std::string_view p : parts) out.append(p);
    return out;
}

void Wait(double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }

void Xdotool(const std::string& args) {
    if (std::system(Cat({"xdotool ", args, " >/dev/null 2>&1"}).c_str()) != 0) Fail(Cat({"xdotool ", args, " failed"}));
}

double At(std::vector<double> v, double q) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<std::size_t>(q * static_cast<double>(v.size())))];
}

struct Frame {
    double ms = 0;
    bool drawn = false;
    int state = 0, level = 0;
    bool setChange = false;
    std::string popup;
};

// Follows the game's frame log as it grows.
class FrameTail {
public:
    explicit FrameTail(std::filesystem::path path) : path_(std::move(path)) {}

    // Reads what has been written since the last call; false when nothing new came.
    bool Poll() {
        if (!in_.is_open()) {
            in_.open(path_);
            if (!in_.is_open()) return false;
        }
        bool any = false;
        std::string line;
        while (true) {
            const auto at = in_.tellg();
            if (!std::getline(in_, line) || in_.eof()) {
                // A line still being written is read again whole next time.
                in_.clear();
                in_.seekg(at);
                break;
            }
            if (line.empty() || line[0] == '#') continue;
            Frame f;
            char popup[128] = {};
            int drawn = 0, change = 0;
            if (std::sscanf(line.c_str(), "%lf %d %d %d %d %127s", &f.ms, &drawn, &f.state, &f.level, &change, popup) != 6)
                continue;
            f.drawn = drawn != 0;
            f.setChange = change != 0;
            f.popup = popup;
            frames.push_back(std::move(f));
            any = true;
        }
        return any;
    }
    const Frame& Last() const { return frames.back(); }
    bool Any() const { return !frames.empty(); }

    std::vector<Frame> frames;

private:
    std::filesystem::path path_;
    std::ifstream in_;
};

std::vector<std::string> BoardWords(int level) {
    const std::filesystem::path file =
        std::filesystem::path(LEXILOOP_SOURCE_ASSETS) / "Levels/en/Progress" / Cat({"Level-", std::to_string(level), ".json"});
    std::ifstream in(file);
    if (!in) Fail(Cat({"no level file ", file.string()}));
    const nlohmann::json json = nlohmann::json::parse(in);
    std::vector<std::string> words;
    for (const auto& w : json.at("words")) words.push_back(w.at("word").get<std::string>());
    return words;
}

// The first level of each level set, from the chapter file.
std::vector<int> SetStarts() {
    std::ifstream in(std::filesystem::path(LEXILOOP_SOURCE_ASSETS) / "Chapters/ChapterCollection.json");
    if (!in) Fail("no chapter file");
    const nlohmann::json json = nlohmann::json::parse(in);
    std::vector<int> starts;
    int next = 1;
    for (const auto& chapter : json.at("chapters"))
        for (const auto& set : chapter.at("levelSets")) {
            starts.push_back(next);
            next += set.at("levelCount").get<int>();
        }
    return starts;
}

struct Session {
    std::string size;
    std::vector<double> frameMs, changeMs;
    std::vector<std::pair<int, double>> rssAfter;  // level, MB
    int setChanges = 0;
    double seconds = 0, peakMb = 0;
};

Session Play(const std::string& size, int from, int levels) {
    char pattern[] = "/tmp/lexiloop-bench-XXXXXX";
    if (!mkdtemp(pattern)) Fail("cannot make a profile folder");
    const std::filesystem::path profile = pattern;
    {
        bench::GameProcess bot({"--data-dir", profile.string(), "--bot", std::to_string(from - 1)});
        if (bot.LineWith(Cat({"\"levels\":", std::to_string(from - 1)})).empty()) Fail("the bot did not reach the first level");
        bot.Stop(false);
    }
    int w = 0, h = 0;
    std::sscanf(size.c_str(), "%dx%d", &w, &h);
    const std::filesystem::path log = profile / "frames.log";
    bench::GameProcess game({"--data-dir", profile.string(), "--window", size, "--frame-log", log.string()});
    Xdotool("search --sync --name Lexiloop");
    // The pointer over the window gives it the keyboard (Xvfb has no window manager).
    Xdotool(Cat({"search --name Lexiloop mousemove --window %1 ", std::to_string(w / 2), " ", std::to_string(h / 10)}));
    FrameTail tail(log);
    const auto waitFor = [&](const std::function<bool(const Frame&)>& done, double seconds, const char* what) {
        const auto until = Clock::now() + std::chrono::duration<double>(seconds);
        while (Clock::now() < until) {
            tail.Poll();
            if (tail.Any() && done(tail.Last())) return;
            Wait(0.01);
        }
        Fail(Cat({"timed out waiting for ", what}));
    };
    // Presses what moves the game on towards `level`'s play screen until it is there.
    const auto reach = [&](int level) {
        const auto until = Clock::now() + std::chrono::seconds(60);
        auto nextPress = Clock::now() + std::chrono::milliseconds(600);
        while (Clock::now() < until) {
            tail.Poll();
            if (tail.Any()) {
                const Frame& f = tail.Last();
                if (f.state == STATE_PLAYING && f.level == level && f.popup == "-") return;
                if (Clock::now() >= nextPress) {
                    if (f.popup != "-") Xdotool("key Escape");
                    else if (f.state == STATE_RESULTS) Xdotool("key Return");
                    else if (f.state == STATE_INTRO)
                        // The home screen's level button, at 0.635 of the height in the portrait layout.
                        Xdotool(Cat({"search --name Lexiloop mousemove --window %1 ", std::to_string(w / 2), " ",
                                     std::to_string(static_cast<int>(h * 0.635)), " click 1"}));
                    nextPress = Clock::now() + std::chrono::milliseconds(600);
                }
            }
            Wait(0.01);
        }
        Fail(Cat({"level ", std::to_string(level), " never became playable"}));
    };

    waitFor([](const Frame& f) { return f.state == STATE_INTRO || f.state == STATE_PLAYING; }, 60, "the start-up");
    Session s;
    s.size = size;
    reach(from);
    const std::size_t first = tail.frames.size();
    const auto start = Clock::now();
    for (int level = from; level < from + levels; ++level) {
        for (const std::string& word : BoardWords(level)) {
            Xdotool(Cat({"type --delay ", std::to_string(static_cast<int>(KEY_DELAY_MS)), " ", word}));
            Xdotool("key Return");
            Wait(WORD_PAUSE_S);
        }
        waitFor([](const Frame& f) { return f.state == STATE_RESULTS; }, 30, "the results screen");
        Wait(1.0);  // the results screen's entrance
        s.rssAfter.emplace_back(level, game.ResidentMegabytes());
        std::printf("  %s level %d done, %.1f MB resident\n", size.c_str(), level, s.rssAfter.back().second);
        std::fflush(stdout);
        reach(level + 1);
    }
    s.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    bool inChange = false;
    for (std::size_t i = first; i < tail.frames.size(); ++i) {
        const Frame& f = tail.frames[i];
        if (f.setChange && !inChange) ++s.setChanges;
        inChange = f.setChange;
        if (!f.drawn) continue;
        s.frameMs.push_back(f.ms);
        if (f.setChange) s.changeMs.push_back(f.ms);
    }
    s.peakMb = game.Stop();
    std::error_code ec;
    if (const char* keep = std::getenv("BENCH_FRAMES"))
        std::filesystem::copy_file(log, Cat({keep, size}), std::filesystem::copy_options::overwrite_existing, ec);
    std::filesystem::remove_all(profile, ec);
    return s;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> sizes;
    int levels = 40, from = 501;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--levels" && i + 1 < argc) levels = std::atoi(argv[++i]);
        else if (a == "--from" && i + 1 < argc) from = std::atoi(argv[++i]);
        else sizes.push_back(a);
    }
    if (sizes.empty()) sizes = {"540x960", "1080x1920"};
    if (levels < 1 || from < 2) Fail("--levels must be at least 1 and --from at least 2");
    int changes = 0;
    for (int start : SetStarts()) changes += start > from && start <= from + levels ? 1 : 0;
    bench::DesktopSession desktop;
    if (!desktop.ok()) Fail("cannot start Xvfb (install the xvfb package)");
    std::printf("desktop: Xvfb %s, audio through %s; levels %d to %d, %d level-set change(s) on the way\n",
                desktop.display().c_str(), desktop.audio().c_str(), from, from + levels - 1, changes);
    for (const std::string& size : sizes) {
        const Session s = Play(size, from, levels);
        int w = 0, h = 0;
        std::sscanf(size.c_str(), "%dx%d", &w, &h);
        const bool big = static_cast<long>(w) * h > 540L * 960L;
        const double frameTarget = big ? 6 : 3, mbTarget = big ? 100 : 70;
        const double p99 = At(s.frameMs, 0.99), changeP99 = At(s.changeMs, 0.99);
        double mbMax = 0;
        for (const auto& [level, mb] : s.rssAfter) mbMax = std::max(mbMax, mb);
        std::printf("%s: %d levels in %.0f s, %d level-set change(s) seen\n", size.c_str(), levels, s.seconds, s.setChanges);
        std::printf("  frames drawn over the session: %zu, p50 %.3f ms, p99 %.3f ms, max %.3f ms (target p99 <= %.0f ms: %s)\n",
                    s.frameMs.size(), At(s.frameMs, 0.5), p99, At(s.frameMs, 1.0), frameTarget,
                    p99 <= frameTarget ? "met" : "MISSED");
        std::printf("  level-set change frames: %zu, p50 %.3f ms, p99 %.3f ms, max %.3f ms (target p99 <= %.0f ms: %s)\n",
                    s.changeMs.size(), At(s.changeMs, 0.5), changeP99, At(s.changeMs, 1.0), frameTarget,
                    !s.changeMs.empty() && changeP99 <= frameTarget ? "met" : "MISSED");
        std::printf("  resident memory after each level (MB):");
        for (std::size_t i = 0; i < s.rssAfter.size(); ++i)
            std::printf("%s%.1f", i % 10 == 0 ? "\n   " : " ", s.rssAfter[i].second);
        std::printf("\n  largest after a level %.1f MB, after the last %.1f MB (target <= %.0f MB: %s); peak of the run %.1f MB\n",
                    mbMax, s.rssAfter.empty() ? 0.0 : s.rssAfter.back().second, mbTarget,
                    mbMax <= mbTarget ? "met" : "MISSED", s.peakMb);
        std::fflush(stdout);
    }
    return 0;
}
