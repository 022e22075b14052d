#pragma once
// The developer console: one process-wide stream of lines (message, context, kind) that goes
// to stderr, to the profile's log file once one is open, and to every subscriber (the crash
// handler, tests). Safe to call from any thread; callbacks run on the thread that logged.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string_view>

namespace lexiloop {

enum class LogKind { Log = 0, Warning = 1, Error = 2, Exception = 3 };

class Log {
public:
    // message, context (stack or origin; may be empty), kind.
    using Callback = std::function<void(std::string_view message, std::string_view context, LogKind kind)>;
    using Token = std::uint64_t;

    // Callers write the "[ClassName] " prefix themselves: "[GameLoader] Game Ready".
    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    static void Exception(std::string_view message, std::string_view context = {});
    static void Write(LogKind kind, std::string_view message, std::string_view context = {});

    // A subscriber may log or unsubscribe from inside its callback; lines it logs there are
    // not fed back to subscribers (no loops).
    static Token Subscribe(Callback callback);
    static void Unsubscribe(Token token);

    // Appends to the file from now on; false (and a logged error) when it cannot be opened.
    // It also gets the lines logged while no file was open (start-up; the first 200 at most).
    // A file that would pass the cap is moved to "<path>.1" (replacing it) and started afresh.
    static bool OpenFile(const std::filesystem::path& path);
    static void CloseFile();
    static constexpr std::uintmax_t kDefaultMaxFileBytes = 8u * 1024 * 1024;
    static void SetMaxFileBytes(std::uintmax_t bytes);
    // Tests that expect errors can keep stderr quiet; subscribers and the file still get them.
    static void SetStderrEnabled(bool enabled);
    static bool IsStderrEnabled();
};

// Subscribes for its lifetime.
class LogSubscription {
public:
    explicit LogSubscription(Log::Callback callback) : token_(Log::Subscribe(std::move(callback))) {}
    ~LogSubscription() { Log::Unsubscribe(token_); }
    LogSubscription(const LogSubscription&) = delete;
    LogSubscription& operator=(const LogSubscription&) = delete;

private:
    Log::Token token_;
};

}  // namespace lexiloop
