#pragma once

#include "platform/engine/RoutineRunner.h"
#include "shell/popups/Popup.h"

namespace lexiloop {

class Button;
class Text;

// Today's daily puzzle is done: says when the next one opens, refreshed while it is up.
class DailyPuzzleCompletePopup : public Popup {
public:
    bool HideGameOnShow() const override { return false; }
    void OnPopupBeginShow() override;
    void OnPopupShown() override;
    void OnPopupBeginHide() override;

    void RefreshText();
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
