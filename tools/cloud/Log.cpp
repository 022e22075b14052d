/*
 * Writes a message to stderr behind a UTC time stamp, holding one process-wide mutex so that lines
 * from different threads do not mix.
 */
#include "Log.h"

#include <cstdio>
#include <ctime>
#include <mutex>

namespace lexiloop::cloud {

void Log(const std::string& line) {
    static std::mutex mutex;
    char stamp[32];
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&now, &tm);
    std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%SZ", &tm);
    std::lock_guard lock(mutex);
    std::fprintf(stderr, "%s [lexiloop-cloud] %s\n", stamp, line.c_str());
}

}  // namespace lexiloop::cloud
