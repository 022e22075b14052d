#pragma once

#include "shell/popups/CompletedCountdownPopup.h"

namespace lexiloop {

// Tells a player who has claimed all three gifts that the event is done, and when the next one
// starts; the time is refreshed while it is up.
class EventCompletePopup : public CompletedCountdownPopup {
protected:
    std::string TitleText() const override { return "EVENT COMPLETE!"; }
    std::string RemainingTimeLine() const override;
};

}  // namespace lexiloop
