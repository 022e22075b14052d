#pragma once

namespace lexiloop {

// Saved state of the daily puzzle; beginTime is whole seconds since 1970 on the local clock.
struct DailyPuzzleData {
    int puzzleLevel = 0;
    bool isStarted = false;
    bool isFinished = false;
    int beginTime = 0;
};

}  // namespace lexiloop
