#pragma once

#include "shell/popups/Popup.h"

namespace lexiloop {

class Button;

// A plain closing panel: who made the game and its version. OK closes it.
class MarketingOutroPopup : public Popup {
public:
    bool HideGameOnShow() const override { return false; }
    void OnPopupBeginShow() override;
    void OnPopupBeginHide() override;

    Button* okButton = nullptr;

protected:
    void Awake() override;
};

}  // namespace lexiloop
