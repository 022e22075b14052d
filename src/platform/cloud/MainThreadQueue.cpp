/*
 * Keeps a mutex-guarded list of work with due times; RunPending takes out what is due under the
 * lock, then runs it in posting order after releasing the lock.
 */
#include "platform/cloud/MainThreadQueue.h"

#include <exception>

#include "platform/Log.h"

namespace lexiloop {

void MainThreadQueue::Post(std::function<void()> work) { PostDelayed(0.0, std::move(work)); }

void MainThreadQueue::PostDelayed(double seconds, std::function<void()> work) {
    if (!work) return;
    // Undelayed work gets due 0.0, which any non-negative clock reading has reached.
    const double due = seconds > 0.0 ? clock_.RealtimeSinceStartup() + seconds : 0.0;
    std::lock_guard lock(mutex_);
    items_.push_back({due, std::move(work)});
}

std::size_t MainThreadQueue::RunPending() {
    const double now = clock_.RealtimeSinceStartup();
    std::vector<std::function<void()>> due;
    {
        std::lock_guard lock(mutex_);
        std::vector<Item> later;
        for (Item& item : items_) {
            if (item.due <= now) {
                due.push_back(std::move(item.work));
            } else {
                later.push_back(std::move(item));
            }
        }
        items_ = std::move(later);
    }
    // Running outside the lock lets work post again without deadlocking on the non-recursive
    // mutex.
    for (auto& work : due) {
        try {
            work();
        } catch (const std::exception& e) {
            Log::Exception(e.what(), "[MainThreadQueue] posted work");
        } catch (...) {
            Log::Exception("unknown error", "[MainThreadQueue] posted work");
        }
    }
    return due.size();
}

std::size_t MainThreadQueue::PendingCount() const {
    std::lock_guard lock(mutex_);
    return items_.size();
}

void MainThreadQueue::Clear() {
    // Declared before the lock, so the dropped work is destroyed after the mutex is released.
    std::vector<Item> dropped;
    std::lock_guard lock(mutex_);
    dropped.swap(items_);
}

}  // namespace lexiloop
