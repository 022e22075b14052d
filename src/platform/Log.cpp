#include "platform/Log.h"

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
    std::shared_ptr<Log::Callback> callback;
};

struct LogState {
    std::mutex mutex;
    std::vector<Subscriber> subscribers;
    Log::Token nextToken = 1;
    std::ofstream file;
    std::vector<std::string> pending;  // lines logged while no file was open, for the next one
    bool toStderr = true;
};

LogState& State() {
    static LogState* state = new LogState();  // never destroyed: static destructors may still log
    return *state;
}

thread_local bool insideCallback = false;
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

void Log::Write(LogKind kind, std::string_view message, std::string_view context) {
    LogState& s = State();
    std::vector<std::shared_ptr<Callback>> callbacks;
    {
        std::lock_guard lock(s.mutex);
        std::string line = std::string(KindName(kind)) + ": " + std::string(message);
        if (!context.empty()) line += "\n" + std::string(context);
        if (s.toStderr) std::cerr << line << '\n' << std::flush;
        if (s.file.is_open()) s.file << UtcStamp() << ' ' << line << '\n' << std::flush;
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

bool Log::OpenFile(const std::filesystem::path& path) {
    {
        LogState& s = State();
        std::lock_guard lock(s.mutex);
        if (s.file.is_open()) s.file.close();
        s.file.open(path, std::ios::app);
        if (s.file.is_open()) {
            for (const auto& line : s.pending) s.file << line << '\n';
            s.file << std::flush;
            s.pending.clear();
            return true;
        }
    }
    Error("[Log] Cannot open the log file " + path.string());
    return false;
}

void Log::CloseFile() {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.file.close();
}

void Log::SetStderrEnabled(bool enabled) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.toStderr = enabled;
}

}  // namespace lexiloop
