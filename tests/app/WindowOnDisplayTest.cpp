// The game's window on a real desktop: a private X server of 1280x1024 with a window manager
// (openbox, which frames windows with a title bar), the game started as a player starts it, and
// its window read back through the X server. A remembered window larger than the display or
// placed off it, and a portrait window taller than the display, open wholly on the display with
// their shape kept; the size the game keeps for the next start is the fitted one.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "support/ChildProcess.h"
#include "support/TempDir.h"

extern char** environ;

namespace lexiloop {
namespace {

namespace fs = std::filesystem;
constexpr int SCREEN_W = 1280, SCREEN_H = 1024;

bool OnPath(const char* program) {
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path ? path : "/usr/bin:/bin");
    for (std::string dir; std::getline(dirs, dir, ':');)
        if (!dir.empty() && access((fs::path(dir) / program).c_str(), X_OK) == 0) return true;
    return false;
}

// Standard output of a shell command run against the private display.
std::string Shell(const std::string& display, const std::string& command) {
    std::string out;
    if (FILE* pipe = popen(("DISPLAY=" + display + " " + command + " 2>/dev/null").c_str(), "r")) {
        char buffer[4096];
        std::size_t n = 0;
        while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
        pclose(pipe);
    }
    return out;
}

// Xvfb with openbox on it; both stopped at the end.
class Desktop {
public:
    Desktop() {
        int fds[2];
        if (pipe(fds) != 0) return;
        const std::string fd = std::to_string(fds[1]);
        const std::string screen = std::to_string(SCREEN_W) + "x" + std::to_string(SCREEN_H) + "x24";
        if (!Spawn({"Xvfb", "-displayfd", fd, "-screen", "0", screen, "-nolisten", "tcp"}, xvfb_)) return;
        close(fds[1]);
        char buf[32] = {};
        const ssize_t n = read(fds[0], buf, sizeof buf - 1);
        close(fds[0]);
        if (n <= 0) return;
        display_ = ":" + std::to_string(std::atoi(buf));
        setenv("DISPLAY", display_.c_str(), 1);
        if (!Spawn({"openbox", "--sm-disable"}, openbox_)) return;
        // The window manager is up once it names its check window on the root.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (std::chrono::steady_clock::now() < deadline) {
            if (Shell(display_, "xprop -root _NET_SUPPORTING_WM_CHECK").find("window id") != std::string::npos) {
                ready_ = true;
                break;
            }
            usleep(50 * 1000);
        }
    }
    ~Desktop() {
        for (pid_t pid : {openbox_, xvfb_}) {
            if (pid <= 0) continue;
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
        }
        unsetenv("DISPLAY");
    }
    bool ready() const { return ready_; }
    const std::string& display() const { return display_; }

private:
    static bool Spawn(std::vector<std::string> args, pid_t& pid) {
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        const bool ok = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0;
        posix_spawn_file_actions_destroy(&actions);
        if (!ok) pid = 0;
        return ok;
    }
    pid_t xvfb_ = 0, openbox_ = 0;
    std::string display_;
    bool ready_ = false;
};

struct Box {
    int x = 0, y = 0, width = 0, height = 0;
};

// The client area of the game's window on the screen, and its frame's extents round it.
struct Seen {
    Box inside;
    int left = 0, right = 0, top = 0, bottom = 0;
};

int Field(const std::string& text, const std::string& label) {
    const auto at = text.find(label);
    return at == std::string::npos ? -1 : std::atoi(text.c_str() + at + label.size());
}

std::optional<Seen> Look(const std::string& display, const std::string& window) {
    const std::string info = Shell(display, "xwininfo -id " + window);
    Seen seen;
    seen.inside = {Field(info, "Absolute upper-left X:"), Field(info, "Absolute upper-left Y:"), Field(info, "Width:"),
                   Field(info, "Height:")};
    if (seen.inside.width <= 0) return std::nullopt;
    const std::string extents = Shell(display, "xprop -id " + window + " _NET_FRAME_EXTENTS");
    const auto eq = extents.find('=');
    if (eq != std::string::npos)
        std::sscanf(extents.c_str() + eq + 1, " %d, %d, %d, %d", &seen.left, &seen.right, &seen.top, &seen.bottom);
    return seen;
}

std::vector<int> ReadConf(const fs::path& file) {
    std::ifstream in(file);
    std::vector<int> v;
    for (int n; in >> n;) v.push_back(n);
    return v;
}

class WindowOnDisplay : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* tool : {"Xvfb", "openbox", "xdotool", "xwininfo", "xprop"})
            if (!OnPath(tool)) GTEST_SKIP() << tool << " is not installed (packages.txt lists it)";
    }

    // Starts the game, waits for its window to settle, reads where it is, and closes it.
    Seen Open(const std::vector<std::string>& extra) {
        Desktop desktop;
        EXPECT_TRUE(desktop.ready()) << "no X server with a window manager";
        if (!desktop.ready()) return {};
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        // In the sanitizer build: the session bus connection libdbus keeps for the process's life.
        const std::string suppressions =
            (fs::path(LEXILOOP_SOURCE_ASSETS).parent_path() / "tests/support/desktop-libraries.supp").string();
        setenv("LSAN_OPTIONS", ("suppressions=" + suppressions).c_str(), 1);
        std::vector<std::string> args{"--data-dir", (dir.path() / "profile").string(), "--assets",
                                      LEXILOOP_SOURCE_ASSETS, "--renderer", "software"};
        args.insert(args.end(), extra.begin(), extra.end());
        testing::ChildProcess game(LEXILOOP_GAME_BINARY, args);
        std::string window =
            Shell(desktop.display(), "timeout 30 xdotool search --sync --onlyvisible --name '^Lexiloop$' | head -n 1");
        window = window.substr(0, window.find('\n'));
        EXPECT_FALSE(window.empty()) << "no game window";
        std::optional<Seen> seen;
        // The window manager maps and frames it; the game then fits it. Read until it holds still.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        std::string last;
        int same = 0;
        while (!window.empty() && std::chrono::steady_clock::now() < deadline && same < 10) {
            usleep(100 * 1000);
            seen = Look(desktop.display(), window);
            const std::string now = seen ? std::to_string(seen->inside.x) + "," + std::to_string(seen->inside.y) + "," +
                                               std::to_string(seen->inside.width) + "," +
                                               std::to_string(seen->inside.height)
                                         : "";
            same = now == last ? same + 1 : 0;
            last = now;
        }
        // Closed from its frame as a player closes it (openbox's Alt+F4): the game then keeps its size.
        Shell(desktop.display(), "xdotool windowactivate --sync " + window + " key --clearmodifiers alt+F4");
        EXPECT_EQ(game.Wait(), 0) << game.Err();
        EXPECT_TRUE(seen) << "the window could not be read";
        return seen.value_or(Seen{});
    }

    static void ExpectOnScreen(const Seen& s) {
        EXPECT_GE(s.inside.x - s.left, 0);
        EXPECT_GE(s.inside.y - s.top, 0);
        EXPECT_LE(s.inside.x + s.inside.width + s.right, SCREEN_W);
        EXPECT_LE(s.inside.y + s.inside.height + s.bottom, SCREEN_H);
        EXPECT_GT(s.top, 0) << "the window manager framed the window";
    }

    fs::path Conf() const { return dir.path() / "profile" / "config" / "window.conf"; }

    testing::TempDir dir;
};

TEST_F(WindowOnDisplay, ARememberedWindowLargerThanTheDisplayAndOffItOpensOnIt) {
    fs::create_directories(Conf().parent_path());
    std::ofstream(Conf()) << "2000 1500 2600 1800 0\n";
    const Seen seen = Open({});
    SCOPED_TRACE(::testing::Message() << seen.inside.width << "x" << seen.inside.height << " at " << seen.inside.x
                                      << "," << seen.inside.y);
    ExpectOnScreen(seen);
    // As large as the display allows, in the shape it had.
    EXPECT_GE(seen.inside.width, SCREEN_W - 40);
    EXPECT_NEAR(static_cast<double>(seen.inside.width) / seen.inside.height, 2000.0 / 1500.0, 0.01);
    const std::vector<int> kept = ReadConf(Conf());
    ASSERT_EQ(kept.size(), 5u);
    EXPECT_EQ(kept[0], seen.inside.width);
    EXPECT_EQ(kept[1], seen.inside.height);
}

TEST_F(WindowOnDisplay, APortraitWindowTallerThanTheDisplayShrinksAndStaysPortrait) {
    const Seen seen = Open({"--window", "1080x1920"});
    SCOPED_TRACE(::testing::Message() << seen.inside.width << "x" << seen.inside.height << " at " << seen.inside.x
                                      << "," << seen.inside.y);
    ExpectOnScreen(seen);
    // The bottom of the window, where the wheel is, is on the display; the shape is the one asked for.
    EXPECT_GE(seen.inside.height, SCREEN_H - 80);
    EXPECT_NEAR(static_cast<double>(seen.inside.width) / seen.inside.height, 1080.0 / 1920.0, 0.01);
}

}  // namespace
}  // namespace lexiloop
