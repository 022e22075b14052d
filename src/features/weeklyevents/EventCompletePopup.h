#pragma once

#include "platform/engine/RoutineRunner.h"
#include "shell/popups/Popup.h"

namespace lexiloop {

class Button;
class Text;

// Tells a player who has claimed all three gifts that the event is done, and when the next one
// starts; the time is refreshed while it is up.
class EventCompletePopup : public Popup {
public:
    bool HideGameOnShow() const override { return false; }
    void OnPopupBeginShow() override;
    void OnPopupShown() override;
    void OnPopupBeginHide() override;

    void RefreshTimeText();
    void OnBackButtonClick();

    Button* backButton = nullptr;
    Button* outsideButton = nullptr;
    Text* remainingTimeText = nullptr;

protected:
    void Awake() override;

private:
    RoutineRunner::Id refresh_ = 0;
};

}  // namespace lexiloop
