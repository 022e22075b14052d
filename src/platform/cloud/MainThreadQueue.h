#pragma once

#include <cstddef>
#include <functional>
#include <mutex>
#include <vector>

#include "platform/time/IClock.h"

namespace lexiloop {

// Work handed to the main thread: services post completions here from any thread and the Game
// runs them once per frame, so game code never runs off the main thread. Owned by the Game.
class MainThreadQueue {
public:
    explicit MainThreadQueue(const IClock& clock) : clock_(clock) {}
    MainThreadQueue(const MainThreadQueue&) = delete;
    MainThreadQueue& operator=(const MainThreadQueue&) = delete;

    // Safe from any thread; runs at the next RunPending.
    void Post(std::function<void()> work);
    // Runs at the first RunPending at least `seconds` of the clock's real time from now.
    void PostDelayed(double seconds, std::function<void()> work);

    // Runs what was due when the call began; work posted while running waits for the next call.
    // A piece of work that throws is reported on the log and does not stop the others.
    std::size_t RunPending();
    std::size_t PendingCount() const;
    void Clear();

private:
    struct Item {
        double due;
        std::function<void()> work;
    };

    const IClock& clock_;
    mutable std::mutex mutex_;
    std::vector<Item> items_;
};

}  // namespace lexiloop
