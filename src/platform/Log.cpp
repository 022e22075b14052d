#include "platform/Log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <iostream>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace lexiloop {

namespace {

struct Subscriber {
    Log::Token token;
    // Shared so that Write can copy the pointer and call it after unlocking; an Unsubscribe in the
    // meantime does not destroy a callback that is running.
    std::shared_ptr<Log::Callback> callback;
};

struct LogState {
    std::mutex mutex;
    std::vector<Subscriber> subscribers;
    Log::Token nextToken = 1;
    std::ofstream file;
    std::filesystem::path filePath;
    // Counted by hand as lines are written, which spares a file size query for every line.
    std::uintmax_t fileBytes = 0;
    std::uintmax_t maxFileBytes = Log::kDefaultMaxFileBytes;
    std::vector<std::string> pending;  // lines logged while no file was open, for the next one
    bool toStderr = true;
};

LogState& State() {
    static LogState* state = new LogState();  // never destroyed: static destructors may still log
    return *state;
}

// One flag per thread, so a callback running on one thread does not keep another thread's lines
// from the subscribers.
thread_local bool insideCallback = false;

// The log carries the saved game and the player's id: a new file is private whatever the umask.
void CreatePrivate(const std::filesystem::path& path) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return;  // there already, or the stream's own open reports the problem
    fchmod(fd, 0600);  // a umask that takes the owner's bits away gives them back
    ::close(fd);
}

// Every save writes the whole document to the console, so an uncapped file would grow by
// megabytes an evening; one previous file is kept beside it as "<name>.1".
void RollOverIfFull(LogState& s, std::uintmax_t incoming) {
    // With a cap of 100 and 90 bytes written, a line of 10 still fits and one of 11 rolls over. An
    // empty file never rolls, so a line longer than the cap is written whole.
    if (s.fileBytes == 0 || s.fileBytes + incoming <= s.maxFileBytes) return;
    s.file.close();
    std::error_code ec;
    std::filesystem::path old = s.filePath;
    old += ".1";
    std::filesystem::rename(s.filePath, old, ec);
    CreatePrivate(s.filePath);
    // If the rename failed, the old content is still at this path: the file is appended to and its
    // count kept, so the next line tries again. Truncating would lose the log.
    s.file.open(s.filePath, ec ? std::ios::app : std::ios::trunc);
    s.fileBytes = ec ? s.fileBytes : 0;
}
// Once the list is full, later lines are dropped, so the earliest ones are those kept.
constexpr std::size_t kMaxPendingLines = 200;

const char* KindName(LogKind kind) {
    switch (kind) {
        case LogKind::Log: return "log";
        case LogKind::Warning: return "warning";
        case LogKind::Error: return "error";
        case LogKind::Exception: return "exception";
    }
    return "log";
}

// Time as in 2024-03-05T07:08:09.042Z. tm counts years from 1900 and months from 0, hence the
// additions.
std::string UtcStamp() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t t = std::chrono::system_clock::to_time_t(now);
    std::tm tm{};
    gmtime_r(&t, &tm);
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    char buf[96];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,
                  tm.tm_hour, tm.tm_min, tm.tm_sec, static_cast<int>(ms));
    return buf;
}

}  // namespace

void Log::Info(std::string_view message) { Write(LogKind::Log, message); }
void Log::Warning(std::string_view message) { Write(LogKind::Warning, message); }
void Log::Error(std::string_view message) { Write(LogKind::Error, message); }
void Log::Exception(std::string_view message, std::string_view context) { Write(LogKind::Exception, message, context); }

// The callbacks are only collected under the lock. The mutex is not recursive, so a subscriber
// that logs or unsubscribes would deadlock if called while it is held.
void Log::Write(LogKind kind, std::string_view message, std::string_view context) {
    LogState& s = State();
    std::vector<std::shared_ptr<Callback>> callbacks;
    {
        std::lock_guard lock(s.mutex);
        std::string line = std::string(KindName(kind)) + ": " + std::string(message);
        if (!context.empty()) line += "\n" + std::string(context);
        if (s.toStderr) std::cerr << line << '\n' << std::flush;
        if (s.file.is_open()) {
            const std::string stamped = UtcStamp() + ' ' + line + '\n';
            // Must come before the write, with the full length including stamp and line break, so
            // that the line goes into the new file.
            RollOverIfFull(s, stamped.size());
            s.file << stamped << std::flush;
            s.fileBytes += stamped.size();
        }
        else if (s.pending.size() < kMaxPendingLines) s.pending.push_back(UtcStamp() + ' ' + line);
        if (!insideCallback)
            for (const auto& sub : s.subscribers) callbacks.push_back(sub.callback);
    }
    insideCallback = true;
    for (const auto& cb : callbacks) {
        try {
            (*cb)(message, context, kind);
        } catch (...) {
            // A broken subscriber must not take the logging caller down with it.
        }
    }
    insideCallback = false;
}

Log::Token Log::Subscribe(Callback callback) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    const Token token = s.nextToken++;
    s.subscribers.push_back({token, std::make_shared<Callback>(std::move(callback))});
    return token;
}

void Log::Unsubscribe(Token token) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    std::erase_if(s.subscribers, [token](const Subscriber& sub) { return sub.token == token; });
}

// The inner block releases the lock before the failure is reported, because Error takes the same
// mutex. On failure the pending lines are kept for a later attempt.
bool Log::OpenFile(const std::filesystem::path& path) {
    {
        LogState& s = State();
        std::lock_guard lock(s.mutex);
        if (s.file.is_open()) s.file.close();
        CreatePrivate(path);
        s.file.open(path, std::ios::app);
        if (s.file.is_open()) {
            std::error_code ec;
            s.filePath = path;
            // An existing file is appended to, so its present size counts towards the cap.
            s.fileBytes = std::filesystem::file_size(path, ec);
            if (ec) s.fileBytes = 0;
            for (const auto& line : s.pending) {
                // Pending lines already carry the stamp of when they were logged but no line
                // break, hence the + 1.
                RollOverIfFull(s, line.size() + 1);
                s.file << line << '\n';
                s.fileBytes += line.size() + 1;
            }
            s.file << std::flush;
            s.pending.clear();
            return true;
        }
    }
    Error("[Log] Cannot open the log file " + path.string());
    return false;
}

// Later lines go to the pending list again, until the next OpenFile.
void Log::CloseFile() {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.file.close();
}

// Takes effect when the next line is written; the open file is not touched here.
void Log::SetMaxFileBytes(std::uintmax_t bytes) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.maxFileBytes = bytes;
}

void Log::SetStderrEnabled(bool enabled) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.toStderr = enabled;
}

bool Log::IsStderrEnabled() {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    return s.toStderr;
}

}  // namespace lexiloop
