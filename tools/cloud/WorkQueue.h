#pragma once
// A fixed set of threads running posted jobs in order, with a bounded backlog: Post() refuses a
// job rather than let the backlog grow past its bound. The HTTP side keeps one for ordinary
// requests and one for password hashing, so neither waits behind the other.
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace lexiloop::cloud {

class WorkQueue {
public:
    using Job = std::function<void()>;
    // `threads` workers; at most `backlog` jobs wait beside the running ones.
    WorkQueue(std::size_t threads, std::size_t backlog);
    // Runs every job already posted, then joins the workers.
    ~WorkQueue();
    WorkQueue(const WorkQueue&) = delete;
    WorkQueue& operator=(const WorkQueue&) = delete;

    // False (and the job not taken) when the backlog is full or the queue is stopping.
    bool Post(Job job);
    // Stops taking jobs, runs those already posted, joins the workers. Called again: nothing.
    void Drain();
    std::size_t Threads() const { return workers_.size(); }

private:
    void Work();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> jobs_;
    std::size_t backlog_;
    bool stopping_ = false;
    std::vector<std::thread> workers_;
};

}  // namespace lexiloop::cloud
