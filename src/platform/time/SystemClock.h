#pragma once
// The operating system's clock, optionally shifted so that the game starts at a chosen local
// time (the --clock flag); the shift is fixed at construction and time then runs normally.
#include <chrono>
#include <optional>

#include "platform/time/IClock.h"

namespace lexiloop {

class SystemClock final : public IClock {
public:
    explicit SystemClock(std::optional<DateTime> startLocal = std::nullopt);
    DateTime Now() const override;
    DateTime UtcNow() const override;
    double RealtimeSinceStartup() const override;
    std::int32_t TickCountMs() const override;

private:
    std::chrono::steady_clock::time_point start_;
    std::int64_t offsetTicks_ = 0;  // added to the OS's UTC reading
};

}  // namespace lexiloop
