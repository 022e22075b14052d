#pragma once
// What a desktop benchmark stands on: a private X server (Xvfb, a desktop without a GPU, the way
// many Linux laptops and VMs run) with DISPLAY pointed at it, and SDL's dummy audio driver
// where the machine has no sound device, so the game still opens audio, synthesises its clips
// and mixes. Stops the server when done.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace bench {

inline bool HasAudioDevice() {
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator("/dev/snd", ec))
        if (e.path().filename().string().starts_with("pcmC") && e.path().string().ends_with("p")) return true;
    if (const char* run = std::getenv("XDG_RUNTIME_DIR")) {
        const std::filesystem::path dir(run);
        if (std::filesystem::exists(dir / "pulse/native", ec) || std::filesystem::exists(dir / "pipewire-0", ec))
            return true;
    }
    return false;
}

class DesktopSession {
public:
    DesktopSession() {
        int fds[2];
        if (pipe(fds) != 0) return;
        const std::string fd = std::to_string(fds[1]);
        std::vector<std::string> args{"Xvfb", "-displayfd", fd, "-screen", "0", "3000x4000x24", "-nolisten", "tcp"};
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        if (posix_spawnp(&pid_, "Xvfb", nullptr, nullptr, argv.data(), environ) != 0) {
            pid_ = 0;
            return;
        }
        close(fds[1]);
        char buf[32] = {};
        const ssize_t n = read(fds[0], buf, sizeof buf - 1);
        close(fds[0]);
        if (n <= 0) return;
        const int number = std::atoi(buf);
        if (number < 0) return;
        display_ = std::to_string(number);
        display_.insert(display_.begin(), ':');
        setenv("DISPLAY", display_.c_str(), 1);
        audio_ = HasAudioDevice() ? "the sound device" : "SDL's dummy driver (no sound device here)";
        if (!HasAudioDevice()) setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    ~DesktopSession() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }
    DesktopSession(const DesktopSession&) = delete;
    DesktopSession& operator=(const DesktopSession&) = delete;

    bool ok() const { return !display_.empty(); }
    const std::string& display() const { return display_; }
    const std::string& audio() const { return audio_; }

private:
    pid_t pid_ = 0;
    std::string display_;
    std::string audio_;
};

}  // namespace bench
