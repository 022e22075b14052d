#pragma once
// Collects the log lines of one test and keeps them off stderr, for tests that expect errors.
#include <string>
#include <string_view>
#include <vector>

#include "platform/Log.h"
#include "support/QuietLog.h"

namespace lexiloop::testing {

class LogCapture {
public:
    struct Line {
        std::string message;
        std::string context;
        LogKind kind;
    };

    LogCapture()
        : subscription_([this](std::string_view m, std::string_view c, LogKind k) {
              lines.push_back({std::string(m), std::string(c), k});
          }) {}

    // True when some line of that kind contains `part`.
    bool Has(LogKind kind, std::string_view part) const {
        for (const Line& l : lines)
            if (l.kind == kind && l.message.find(part) != std::string::npos) return true;
        return false;
    }
    std::size_t Count(LogKind kind) const {
        std::size_t n = 0;
        for (const Line& l : lines) n += l.kind == kind;
        return n;
    }

    std::vector<Line> lines;

private:
    QuietLog quiet_;
    LogSubscription subscription_;
};

}  // namespace lexiloop::testing
