#pragma once
// Keeps the log off stderr for its lifetime, for tests that expect errors, and puts back the
// setting it found, also when a failed assertion leaves the test early.
#include "platform/Log.h"

namespace lexiloop::testing {

class QuietLog {
public:
    QuietLog() : was_(Log::IsStderrEnabled()) { Log::SetStderrEnabled(false); }
    ~QuietLog() { Log::SetStderrEnabled(was_); }
    QuietLog(const QuietLog&) = delete;
    QuietLog& operator=(const QuietLog&) = delete;

private:
    bool was_;
};

}  // namespace lexiloop::testing
