#pragma once

#include <functional>
#include <type_traits>
#include <utility>

namespace lexiloop {

// What a routine waits for before it goes on: the next frame, seconds of game or real time, or a
// condition checked once per frame.
struct Wait {
    enum class Kind { NextFrame, GameSeconds, RealSeconds, Until };
    Kind kind = Kind::NextFrame;
    double seconds = 0;
    std::function<bool()> condition;
};

inline Wait NextFrame() { return {}; }
inline Wait WaitSeconds(double s) { return {Wait::Kind::GameSeconds, s, {}}; }
inline Wait WaitRealSeconds(double s) { return {Wait::Kind::RealSeconds, s, {}}; }
inline Wait WaitUntil(std::function<bool()> condition) { return {Wait::Kind::Until, 0, std::move(condition)}; }

// GCC 12 destroys a lambda written inside a co_await expression twice, so a condition whose
// captures own something (a handle, a string, a shared pointer) would free it twice. Name such a
// condition first (`auto ready = [h] {...}; co_await WaitUntil(ready);`); a condition that
// captures only references or pointers is unaffected and may stay inline.
template <class F>
    requires(!std::is_lvalue_reference_v<F> && !std::is_trivially_destructible_v<std::remove_cvref_t<F>> &&
             !std::is_same_v<std::remove_cvref_t<F>, std::function<bool()>>)
Wait WaitUntil(F&& condition) = delete;

}  // namespace lexiloop
