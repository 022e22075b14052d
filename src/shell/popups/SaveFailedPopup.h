#pragma once

#include <string>

#include "shell/popups/Popup.h"

namespace lexiloop {

class Button;
class Text;

// Tells the player that their game is not being saved, and why, while the game keeps playing
// and retrying; SaveFailureWatcher shows it and takes it down once a save gets through.
class SaveFailedPopup : public Popup {
public:
    bool HideGameOnShow() const override { return false; }
    void OnPopupBeginShow() override;
    void OnPopupBeginHide() override;
    // `cause` as the storage reported it; `file` where the game is saved (may be empty).
    void Init(const std::string& cause, const std::string& file);
    // The storage's cause in the player's words ("the disk is full").
    static std::string PlainCause(const std::string& cause);

    Text* messageText = nullptr;
    Button* okButton = nullptr;

protected:
    void Awake() override;
};

}  // namespace lexiloop
