#pragma once
// The installed-style game binary run as a player runs it: its own process, in the benchmark's
// desktop session, with its standard output read line by line.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

extern char** environ;

namespace bench {

class GameProcess {
public:
    explicit GameProcess(const std::vector<std::string>& args) {
        int fds[2];
        if (pipe(fds) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        std::vector<std::string> all{LEXILOOP_GAME_BINARY};
        all.insert(all.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (auto& a : all) argv.push_back(a.data());
        argv.push_back(nullptr);
        if (posix_spawn(&pid_, LEXILOOP_GAME_BINARY, &actions, nullptr, argv.data(), environ) != 0) pid_ = 0;
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        out_ = fdopen(fds[0], "r");
    }
    ~GameProcess() {
        Stop();
        if (out_) std::fclose(out_);
    }
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    pid_t pid() const { return pid_; }
    // The next line that contains `text`; empty at the end of the output.
    std::string LineWith(const std::string& text) {
        char buf[4096];
        while (out_ && std::fgets(buf, sizeof buf, out_))
            if (std::string(buf).find(text) != std::string::npos) return buf;
        return {};
    }
    // CPU seconds (user + system) the process has used so far.
    double CpuSeconds() const {
        std::FILE* f = std::fopen(("/proc/" + std::to_string(pid_) + "/stat").c_str(), "r");
        if (!f) return 0;
        char buf[4096] = {};
        const std::size_t n = std::fread(buf, 1, sizeof buf - 1, f);
        std::fclose(f);
        std::string stat(buf, n);
        std::size_t at = stat.rfind(')');  // fields after the command name, which may hold spaces
        unsigned long long utime = 0, stime = 0;
        if (at != std::string::npos)
            std::sscanf(stat.c_str() + at + 2, "%*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %llu %llu", &utime, &stime);
        return static_cast<double>(utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
    }
    double ResidentMegabytes() const {
        std::FILE* f = std::fopen(("/proc/" + std::to_string(pid_) + "/status").c_str(), "r");
        if (!f) return 0;
        char line[256];
        double kb = 0;
        while (std::fgets(line, sizeof line, f))
            if (std::sscanf(line, "VmRSS: %lf", &kb) == 1) break;
        std::fclose(f);
        return kb / 1024.0;
    }
    // Waits for the process to end (asking it to first unless `ask` is false); its peak RSS.
    double Stop(bool ask = true) {
        if (pid_ <= 0) return peakMb_;
        if (ask) kill(pid_, SIGTERM);
        int status = 0;
        rusage usage{};
        wait4(pid_, &status, 0, &usage);
        pid_ = 0;
        peakMb_ = static_cast<double>(usage.ru_maxrss) / 1024.0;
        return peakMb_;
    }

private:
    pid_t pid_ = 0;
    std::FILE* out_ = nullptr;
    double peakMb_ = 0;
};

}  // namespace bench
