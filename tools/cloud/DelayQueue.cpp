#include "DelayQueue.h"

namespace lexiloop::cloud {

DelayQueue::DelayQueue(std::size_t backlog) : backlog_(backlog), thread_([this] { Work(); }) {}

DelayQueue::~DelayQueue() {
    Flush();
    if (thread_.joinable()) thread_.join();
}

bool DelayQueue::Post(Clock::duration delay, Job job) {
    {
        std::lock_guard lock(mutex_);
        if (stopping_ || jobs_.size() >= backlog_) return false;
        jobs_.emplace(Clock::now() + delay, std::move(job));
    }
    wake_.notify_one();
    return true;
}

void DelayQueue::Flush() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    if (thread_.joinable()) thread_.join();
}

void DelayQueue::Work() {
    std::unique_lock lock(mutex_);
    for (;;) {
        if (jobs_.empty()) {
            if (stopping_) return;
            wake_.wait(lock);
            continue;
        }
        auto first = jobs_.begin();
        if (!stopping_ && first->first > Clock::now()) {
            wake_.wait_until(lock, first->first);
            continue;
        }
        Job job = std::move(first->second);
        jobs_.erase(first);
        lock.unlock();
        job();
        lock.lock();
    }
}

}  // namespace lexiloop::cloud
