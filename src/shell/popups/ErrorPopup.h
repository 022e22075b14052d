#pragma once

#include "shell/popups/Popup.h"

namespace lexiloop {

class Button;

// Tells the player something went wrong and the game has to close; OK quits. Covers the
// whole screen, so the screen behind it is hidden.
class ErrorPopup : public Popup {
public:
    bool HideGameOnShow() const override { return true; }
    void OnPopupBeginShow() override;
    void OnPopupBeginHide() override;
    void OnButtonClick();

    Button* okButton = nullptr;

protected:
    void Awake() override;
};

}  // namespace lexiloop
