/*
 * Runs other programs through fork and exec in two ways. Read keeps the child attached, collects
 * its standard output through a pipe against a deadline, and judges its exit status. Launch forks
 * twice so the program is detached, and uses a pipe only to learn whether exec succeeded. Both
 * build an Argv before forking, because looking up the program and allocating memory do not belong
 * in the child of a process that may have threads.
 */
#include "platform/share/ChildProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace lexiloop {

namespace {

constexpr std::size_t MAX_OUTPUT = 64 * 1024;

// The program's file, found on PATH here rather than in the child, where only the plainest
// calls are safe after a fork.
std::string FindProgram(const std::string& name) {
    // A name with a slash is already a path and skips the search, as in a shell.
    if (name.find('/') != std::string::npos) return name;
    const char* path = std::getenv("PATH");
    std::string dirs = path && *path ? path : "/usr/local/bin:/usr/bin:/bin";
    std::size_t start = 0;
    // The last entry sets `end` to the string's size, so `start` passes it and the loop stops.
    // Empty entries are skipped, so they do not stand for the current folder.
    while (start <= dirs.size()) {
        const std::size_t end = std::min(dirs.find(':', start), dirs.size());
        const std::string dir = dirs.substr(start, end - start);
        if (!dir.empty()) {
            const std::string candidate = dir + "/" + name;
            // Directories can carry the execute bit too, so access() alone would accept one.
            if (::access(candidate.c_str(), X_OK) == 0 && !std::filesystem::is_directory(candidate)) return candidate;
        }
        start = end + 1;
    }
    return {};
}

// Holds everything execv needs. `pointers` refers into `strings`, so the strings must not change
// or move while the pointers are in use; the closing null marks the end of the list.
struct Argv {
    std::string program;
    std::vector<std::string> strings;
    std::vector<char*> pointers;

    explicit Argv(const std::vector<std::string>& argv) : strings(argv) {
        if (!strings.empty()) program = FindProgram(strings.front());
        for (auto& s : strings) pointers.push_back(s.data());
        pointers.push_back(nullptr);
    }
};

std::string Reason(const std::string& what, int error) { return what + ": " + std::strerror(error); }

int WaitFor(pid_t pid) {
    int status = 0;
    // A signal can interrupt the wait, in which case it is simply started again.
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return status;
}

}  // namespace

std::optional<std::string> ChildProcess::Read(const std::vector<std::string>& argv, std::string& error, int timeoutMs) {
    Argv args(argv);
    if (args.program.empty()) {
        error = (argv.empty() ? std::string("no program") : argv.front()) + ": not found";
        return std::nullopt;
    }
    int out[2];
    // Close-on-exec keeps the pipe's own descriptors out of the new program. The copy that dup2
    // puts on standard output does not inherit the flag and stays open.
    if (::pipe2(out, O_CLOEXEC) != 0) {
        error = Reason("pipe", errno);
        return std::nullopt;
    }
    const int devNull = ::open("/dev/null", O_RDWR | O_CLOEXEC);
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (devNull >= 0) {
            ::dup2(devNull, STDIN_FILENO);
            ::dup2(devNull, STDERR_FILENO);
        }
        ::dup2(out[1], STDOUT_FILENO);
        ::execv(args.program.c_str(), args.pointers.data());
        ::_exit(127);
    }
    ::close(out[1]);
    // The parent has just closed its write end as well; while it held one, the read below could
    // never see the end of the output.
    if (devNull >= 0) ::close(devNull);
    if (pid < 0) {
        error = Reason("fork", errno);
        ::close(out[0]);
        return std::nullopt;
    }

    std::string output;
    bool timedOut = false;
    // Fixed once, so neither many small reads nor interrupted polls can stretch the time allowed
    // for reading.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    char buffer[4096];
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            timedOut = true;
            break;
        }
        pollfd wait{out[0], POLLIN, 0};
        const int ready = ::poll(&wait, 1, static_cast<int>(left.count()));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) {
            // Zero from poll means the time ran out; a negative value is an error and not a
            // timeout.
            timedOut = ready == 0;
            break;
        }
        const ssize_t n = ::read(out[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        // Past the limit the output is still read but dropped, so the child does not block on a
        // full pipe. With 65000 bytes held, a read of 4096 adds only 536.
        if (output.size() < MAX_OUTPUT) output.append(buffer, std::min<std::size_t>(static_cast<std::size_t>(n), MAX_OUTPUT - output.size()));
    }
    ::close(out[0]);
    // Killed before the wait, which would otherwise last as long as the child does.
    if (timedOut) ::kill(pid, SIGKILL);
    const int status = WaitFor(pid);
    if (timedOut) {
        error = argv.front() + ": no answer within " + std::to_string(timeoutMs) + " ms";
        return std::nullopt;
    }
    // A child whose exec failed ends with 127 and is caught here; one ended by a signal is
    // reported as -1.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        error = argv.front() + ": exited with status " + std::to_string(WIFEXITED(status) ? WEXITSTATUS(status) : -1);
        return std::nullopt;
    }
    return output;
}

bool ChildProcess::Launch(const std::vector<std::string>& argv, std::string& error) {
    Argv args(argv);
    if (args.program.empty()) {
        error = (argv.empty() ? std::string("no program") : argv.front()) + ": not found";
        return false;
    }
    // The program's own start closes this pipe (close-on-exec); a failure to start writes errno.
    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0) {
        error = Reason("pipe", errno);
        return false;
    }
    const int devNull = ::open("/dev/null", O_RDWR | O_CLOEXEC);
    const pid_t pid = ::fork();
    if (pid == 0) {
        // A middle child that exits at once: the program is adopted by init, which reaps it.
        ::setsid();
        const pid_t program = ::fork();
        if (program == 0) {
            if (devNull >= 0) {
                ::dup2(devNull, STDIN_FILENO);
                ::dup2(devNull, STDOUT_FILENO);
                ::dup2(devNull, STDERR_FILENO);
            }
            ::execv(args.program.c_str(), args.pointers.data());
        }
        // Reached by the middle child, and by the inner one only if execv returned. errno is saved
        // before another call can change it.
        const int failure = errno;
        // _exit skips the exit handlers and stdio buffers copied from the game, which must not run
        // or be flushed a second time.
        if (program > 0) ::_exit(0);
        [[maybe_unused]] const ssize_t written = ::write(report[1], &failure, sizeof failure);
        ::_exit(127);
    }
    ::close(report[1]);
    if (devNull >= 0) ::close(devNull);
    if (pid < 0) {
        error = Reason("fork", errno);
        ::close(report[0]);
        return false;
    }
    // Reaps the middle child, which ends right after its own fork, so this wait is short.
    WaitFor(pid);
    int failure = 0;
    ssize_t n;
    // Blocks until an errno arrives or every write end is closed. A successful exec closes the
    // last one, so zero bytes means the program has started.
    while ((n = ::read(report[0], &failure, sizeof failure)) < 0 && errno == EINTR) {
    }
    ::close(report[0]);
    if (n > 0) {
        error = Reason(argv.front(), failure);
        return false;
    }
    return true;
}

}  // namespace lexiloop
