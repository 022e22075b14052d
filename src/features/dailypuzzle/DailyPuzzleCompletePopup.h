#pragma once

#include "shell/popups/CompletedCountdownPopup.h"

namespace lexiloop {

// Today's daily puzzle is done: says when the next one opens, refreshed while it is up.
class DailyPuzzleCompletePopup : public CompletedCountdownPopup {
protected:
    std::string TitleText() const override { return "PUZZLE SOLVED!"; }
    std::string RemainingTimeLine() const override;
};

}  // namespace lexiloop
