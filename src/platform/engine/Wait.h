#pragma once

#include <functional>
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

}  // namespace lexiloop
