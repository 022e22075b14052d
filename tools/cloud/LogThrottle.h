#pragma once
// A log line that may come once a request: written the first time, then at most once per
// interval with the count of those held back, so a database that is down fills no disk.
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>

namespace lexiloop::cloud {

class LogThrottle {
public:
    // `now` in seconds; `write` takes each line that passes.
    LogThrottle(std::int64_t intervalSeconds, std::function<std::int64_t()> now,
                std::function<void(const std::string&)> write);
    void Log(const std::string& line);

private:
    std::int64_t interval_;
    std::function<std::int64_t()> now_;
    std::function<void(const std::string&)> write_;
    std::mutex mutex_;
    bool wrote_ = false;
    std::int64_t last_ = 0;
    long held_ = 0;
};

}  // namespace lexiloop::cloud
