#pragma once
// Jobs held back for a while without holding a thread each: one thread hands every job on when
// its time comes. Bounded like WorkQueue.
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <map>
#include <mutex>
#include <thread>

namespace lexiloop::cloud {

class DelayQueue {
public:
    using Clock = std::chrono::steady_clock;
    using Job = std::function<void()>;
    explicit DelayQueue(std::size_t backlog);
    // Runs every held job at once, then joins the thread.
    ~DelayQueue();
    DelayQueue(const DelayQueue&) = delete;
    DelayQueue& operator=(const DelayQueue&) = delete;

    // False (and the job not taken) when the backlog is full or the queue is stopping.
    bool Post(Clock::duration delay, Job job);
    // Runs the held jobs now instead of at their time and stops taking more.
    void Flush();

private:
    void Work();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::multimap<Clock::time_point, Job> jobs_;
    std::size_t backlog_;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace lexiloop::cloud
