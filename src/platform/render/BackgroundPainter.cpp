#include "platform/render/BackgroundPainter.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <fstream>
#include <iterator>

#include "platform/Log.h"
#include "platform/MemoryRelease.h"
#include "platform/art/SceneCatalogue.h"
#include "platform/art/ScenePainter.h"
#include "platform/storage/PrivateFolders.h"

namespace lexiloop {

namespace {

// FNV-1a over the committed file: a redrawn picture gets new cache files.
bool HashFile(const std::filesystem::path& path, std::uint64_t& hash) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    hash = 14695981039346656037ull;
    char buffer[1 << 14];
    // The last block is usually short: read then fails, but gcount still holds the bytes that
    // arrived, so they are hashed too. An empty file hashes to the starting value and counts as
    // read.
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        for (std::streamsize i = 0; i < in.gcount(); ++i) {
            hash ^= static_cast<unsigned char>(buffer[i]);
            hash *= 1099511628211ull;
        }
    }
    return true;
}

// "Progress/112" -> ("Progress", 112); false for anything else.
bool SplitPicture(const std::string& picture, std::string& folder, int& id) {
    const auto slash = picture.find('/');
    if (slash == std::string::npos) return false;
    folder = picture.substr(0, slash);
    if (folder != "Progress" && folder != "Daily") return false;
    const char* first = picture.data() + slash + 1;
    const char* last = picture.data() + picture.size();
    const auto [end, ec] = std::from_chars(first, last, id);
    // The number must reach the end of the string, so "Progress/112x" and "Progress/" are both
    // refused.
    return ec == std::errc() && end == last && first != last;
}

}  // namespace

BackgroundPainter::BackgroundPainter(std::filesystem::path cacheFolder, Mode mode) : folder_(std::move(cacheFolder)) {
    // Started in the body, when every member the worker uses has been constructed.
    if (mode == Mode::OwnThread) worker_ = std::thread([this] { Work(); });
}

BackgroundPainter::~BackgroundPainter() {
    {
        // stop_ is set under the lock so that the worker cannot miss it between testing its
        // condition and going to sleep. Waiting jobs are dropped, while one already being painted
        // is finished before join returns.
        std::lock_guard lock(mutex_);
        stop_ = true;
        jobs_.clear();
    }
    changed_.notify_all();
    if (worker_.joinable()) worker_.join();
}

std::filesystem::path BackgroundPainter::CacheFile(const std::string& picture, int width, int height,
                                                   std::uint64_t hash) const {
    // "Progress/112" at 1080x2160 becomes "1080x2160/Progress-112-" plus 16 hex digits and ".png".
    // The slash is replaced so that the picture name adds no folder level.
    std::string name = picture;
    std::replace(name.begin(), name.end(), '/', '-');
    char key[32];
    std::snprintf(key, sizeof key, "-%016llx.png", static_cast<unsigned long long>(hash));
    return folder_ / (std::to_string(width) + "x" + std::to_string(height)) / (name + key);
}

void BackgroundPainter::Request(const std::string& picture, const std::filesystem::path& committed, int width,
                                int height) {
    if (!worker_.joinable()) {
        // Made before the lock is taken, because Make locks the same non-recursive mutex to count
        // a painted picture.
        Result result = Make({picture, committed, width, height});
        std::lock_guard lock(mutex_);
        finished_.push_back(std::move(result));
        return;
    }
    {
        std::lock_guard lock(mutex_);
        // Only waiting jobs are replaced. One the worker has already taken still finishes, so a
        // picture can come back twice, the newer request last.
        std::erase_if(jobs_, [&](const Job& j) { return j.picture == picture; });
        jobs_.push_back({picture, committed, width, height});
    }
    // All waiters are woken because the worker and WaitUntilIdle share this variable, and waking
    // just one could pick the wrong one.
    changed_.notify_all();
}

std::vector<BackgroundPainter::Result> BackgroundPainter::TakeFinished() {
    std::lock_guard lock(mutex_);
    return std::exchange(finished_, {});
}

void BackgroundPainter::WaitUntilIdle() {
    std::unique_lock lock(mutex_);
    // An empty queue is not enough, since the job being painted has already left it; busy_ covers
    // that one. Without a worker both hold at once.
    changed_.wait(lock, [this] { return jobs_.empty() && !busy_; });
}

int BackgroundPainter::PaintedCount() const {
    std::lock_guard lock(mutex_);
    return painted_;
}

void BackgroundPainter::Work() {
    std::unique_lock lock(mutex_);
    while (true) {
        changed_.wait(lock, [this] { return stop_ || !jobs_.empty(); });
        if (stop_) return;
        // Copied out, because the queue may change while the lock is released.
        const Job job = jobs_.front();
        jobs_.pop_front();
        busy_ = true;
        lock.unlock();
        Result result = Make(job);
        // A painted picture's scratch surfaces were freed into this thread's arena, which would
        // otherwise keep them resident.
        ReleaseFreedMemory();
        // The result is stored and busy_ cleared under one lock, so a TakeFinished after
        // WaitUntilIdle finds it.
        lock.lock();
        finished_.push_back(std::move(result));
        busy_ = false;
        changed_.notify_all();
    }
}

BackgroundPainter::Result BackgroundPainter::Make(const Job& job) {
    Result result{job.picture, job.width, job.height, {}, {}};
    std::string folder;
    int id = 0;
    std::uint64_t hash = 0;
    if (!SplitPicture(job.picture, folder, id)) {
        result.error = "not a background picture: " + job.picture;
        return result;
    }
    if (!HashFile(job.committed, hash)) {
        result.error = "cannot read " + job.committed.string();
        return result;
    }
    const std::filesystem::path file = CacheFile(job.picture, job.width, job.height, hash);
    std::error_code ec;
    if (std::filesystem::exists(file, ec)) {
        result.pixels = PixelBuffer::LoadImage(file.string());
        if (result.pixels.Width() == job.width && result.pixels.Height() == job.height) return result;
        result.pixels = {};  // damaged: painted again below
    }
    {
        // Painted straight into the result: a second copy is ~9 MB at 1080x2160.
        result.pixels = PixelBuffer(job.width, job.height);
        art::ScenePainter painter(job.width, job.height, result.pixels.Data());
        painter.Paint(art::SceneCatalogue::For(folder, id));
        // Written aside and moved in, so a reader never sees half a file.
        std::string folderError;
        const bool folderMade = PrivateFolders::Make(file.parent_path(), folderError);
        if (!folderMade) Log::Warning("[BackgroundPainter] The painting is not kept: " + folderError);
        const std::filesystem::path partial = file.string() + ".part";
        if (folderMade && painter.WritePng(partial.string())) std::filesystem::rename(partial, file, ec);
        else std::filesystem::remove(partial, ec);
        painter.FinishRgba();
    }
    {
        std::lock_guard lock(mutex_);
        ++painted_;
    }
    ForgetOldFiles();
    return result;
}

void BackgroundPainter::ForgetOldFiles() const {
    std::error_code ec;
    std::vector<std::pair<std::filesystem::file_time_type, std::filesystem::path>> files;
    // The error_code overloads keep a missing or unreadable folder from throwing; the walk just
    // ends.
    for (auto it = std::filesystem::recursive_directory_iterator(folder_, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (it->is_regular_file(ec)) files.emplace_back(it->last_write_time(ec), it->path());
    }
    if (files.size() <= static_cast<std::size_t>(KEPT_FILES)) return;
    // Pairs sort by write time first, oldest in front, then by path. With 50 files the loop below
    // removes the first two and leaves 48.
    std::sort(files.begin(), files.end());
    for (std::size_t i = 0; i + KEPT_FILES < files.size(); ++i) std::filesystem::remove(files[i].second, ec);
}

}  // namespace lexiloop
