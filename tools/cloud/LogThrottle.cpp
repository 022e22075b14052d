#include "LogThrottle.h"

namespace lexiloop::cloud {

LogThrottle::LogThrottle(std::int64_t intervalSeconds, std::function<std::int64_t()> now,
                         std::function<void(const std::string&)> write)
    : interval_(intervalSeconds), now_(std::move(now)), write_(std::move(write)) {}

void LogThrottle::Log(const std::string& line) {
    std::string out;
    {
        std::lock_guard lock(mutex_);
        const std::int64_t now = now_();
        if (wrote_ && now - last_ < interval_) {
            ++held_;
            return;
        }
        out = line;
        if (held_ > 0) out += " (" + std::to_string(held_) + " more held back since the last)";
        wrote_ = true;
        last_ = now;
        held_ = 0;
    }
    write_(out);
}

}  // namespace lexiloop::cloud
