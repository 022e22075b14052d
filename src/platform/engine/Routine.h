/*
 * Ties a coroutine frame to a move-only owner that destroys it. A co_await stores its Wait in the
 * promise and suspends; the holder reads that wait, decides when it is over and calls Resume. An
 * exception escaping the body is kept in the promise for the holder to pick up.
 */
#pragma once

#include <coroutine>
#include <exception>
#include <utility>

#include "platform/engine/Wait.h"

namespace lexiloop {


// The coroutine type of a timed routine: a function returning Routine that uses
// `co_await WaitSeconds(0.1)` and the like. It runs only under a RoutineRunner.
class Routine {
public:
    struct promise_type {
        Wait wait;
        std::exception_ptr error;
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        // The body does not start until the first Resume.
        std::suspend_always initial_suspend() noexcept { return {}; }
        // Suspending at the end keeps the frame alive, so done() and the stored error stay
        // readable until Reset destroys it.
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
        std::suspend_always await_transform(Wait w) {
            wait = std::move(w);
            return {};
        }
    };

    Routine() = default;
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool done() const { return !handle_ || handle_.done(); }
    void Resume() { if (handle_ && !handle_.done()) handle_.resume(); }
    promise_type& promise() { return handle_.promise(); }

private:
    explicit Routine(std::coroutine_handle<promise_type> h) : handle_(h) {}
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    std::coroutine_handle<promise_type> handle_;
};

}  // namespace lexiloop
