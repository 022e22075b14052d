#pragma once

#include "shell/popups/Popup.h"

namespace lexiloop {

class Button;

// Asks whether to leave the game (the back key on the home screen). Yes shuts the cloud
// services down and quits, as Enter does; no and back close it. Its buttons are its own children.
class QuitConfirmationUI : public Popup {
public:
    bool HideGameOnShow() const override { return false; }
    void OnPopupBeginShow() override;
    void OnPopupBeginHide() override;

    void OnYesButtonClick();
    void OnNoButtonClick();
    void OnBackButtonClick();

    Button* backButton = nullptr;
    Button* YesButton = nullptr;
    Button* NoButton = nullptr;

protected:
    void Awake() override;
    void Update(float dt) override;
};

}  // namespace lexiloop
