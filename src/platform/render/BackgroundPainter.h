#pragma once
// Paints background pictures at any pixel size, the way lexiloop-artgen paints the committed
// ones, on a thread of its own: a window larger than the committed pictures gets them sharp
// instead of stretched. Each painted size is kept as a PNG in a cache folder, named after the
// picture, the size and a hash of the committed file, so a redrawn picture is painted anew and
// the next start reads it instead of painting. The main thread asks and collects; the worker
// touches nothing of the game. Without a window nobody waits on a frame, so a headless run
// paints where it asks: its next frame and its screenshots show the sharp picture, every run alike.

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/render/PixelBuffer.h"

namespace lexiloop {

class BackgroundPainter {
public:
    struct Result {
        std::string picture;  // as asked, e.g. "Progress/112"
        int width = 0;
        int height = 0;
        PixelBuffer pixels;  // empty when it failed, with the reason in `error`
        std::string error;
    };

    // Painted sizes kept in the cache folder; the least recently written go first.
    static constexpr int KEPT_FILES = 48;

    enum class Mode { OwnThread, Caller };

    explicit BackgroundPainter(std::filesystem::path cacheFolder, Mode mode = Mode::OwnThread);
    ~BackgroundPainter();
    BackgroundPainter(const BackgroundPainter&) = delete;
    BackgroundPainter& operator=(const BackgroundPainter&) = delete;

    // `picture` is "Progress/<id>" or "Daily/<id>", `committed` its committed PNG. A request for
    // a picture replaces that picture's request not yet started (a window being resized). On the
    // caller, it is painted before this returns.
    void Request(const std::string& picture, const std::filesystem::path& committed, int width, int height);
    // What finished since the last call, oldest first.
    std::vector<Result> TakeFinished();
    // Blocks until nothing asked is left to paint (tests and benchmarks).
    void WaitUntilIdle();
    // Pictures painted (not read from the cache folder) so far.
    int PaintedCount() const;

    // Where that size of the picture is kept, for committed bytes hashing to `hash`.
    std::filesystem::path CacheFile(const std::string& picture, int width, int height, std::uint64_t hash) const;

private:
    struct Job {
        std::string picture;
        std::filesystem::path committed;
        int width = 0;
        int height = 0;
    };

    void Work();
    Result Make(const Job& job);
    void ForgetOldFiles() const;

    const std::filesystem::path folder_;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Job> jobs_;
    std::vector<Result> finished_;
    bool busy_ = false;
    bool stop_ = false;
    int painted_ = 0;
    std::thread worker_;
};

}  // namespace lexiloop
