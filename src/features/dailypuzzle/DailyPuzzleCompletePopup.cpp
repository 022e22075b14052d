/*
 * Builds the popup's changing line from the manager's state: a ready message once the stored
 * puzzle is unfinished, otherwise the time left until the next opening.
 */
#include "features/dailypuzzle/DailyPuzzleCompletePopup.h"

#include "features/CountdownText.h"
#include "features/dailypuzzle/DailyPuzzleManager.h"

namespace lexiloop {

std::string DailyPuzzleCompletePopup::RemainingTimeLine() const {
    const DailyPuzzleManager& daily = *DailyPuzzleManager::Instance;
    return daily.IsDailyPuzzleAvailable() ? "Puzzle ready!" : "Next puzzle in: " + CountdownText(daily.GetRemainingTime());
}

}  // namespace lexiloop
