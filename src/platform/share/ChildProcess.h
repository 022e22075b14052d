#pragma once
// Starting the desktop's helper programs: always by fork and exec with a fixed argument vector,
// never through a shell, so nothing in an argument can become a command.
#include <optional>
#include <string>
#include <vector>

namespace lexiloop {

class ChildProcess {
public:
    // Runs `argv` (argv[0] looked up on PATH) with no input and returns what it printed (at most
    // 64 KiB), once it has exited with status 0 within `timeoutMs`; nullopt otherwise, with the
    // reason in `error`. The child is killed when it takes too long.
    static std::optional<std::string> Read(const std::vector<std::string>& argv, std::string& error,
                                           int timeoutMs = 3000);
    // Starts `argv` detached: the game neither waits for it nor leaves it a zombie. True once the
    // program has been executed; false, with the reason, when it could not be started.
    static bool Launch(const std::vector<std::string>& argv, std::string& error);
};

}  // namespace lexiloop
