#pragma once

#include <exception>
#include <string_view>

namespace lexiloop {

// The engine's one place where an exception escaping game code (a hook, a handler, a tween
// callback, a routine) is caught and reported, so one faulty callback cannot end the frame loop.
void ReportEscapedException(std::string_view where, std::exception_ptr error);

template <class F>
void SafeCall(std::string_view where, F&& f) {
    try {
        f();
    } catch (...) {
        ReportEscapedException(where, std::current_exception());
    }
}

}  // namespace lexiloop
