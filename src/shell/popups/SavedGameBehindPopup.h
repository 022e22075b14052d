#pragma once

#include <string>

#include "core/data/SavedGameBehind.h"
#include "shell/popups/Popup.h"

namespace lexiloop {

class Button;
class Text;

// Tells the player that the stored game is behind the level they had reached (something rolled
// the profile back), and, when a newer copy was found, lets them take it back or play on with
// the stored one. Nothing is given up until they choose: closing the game asks again next time.
class SavedGameBehindPopup : public Popup {
public:
    bool HideGameOnShow() const override { return false; }
    void OnPopupBeginShow() override;
    void OnPopupBeginHide() override;
    void Init(const SavedGameBehind& behind);

    // Takes the newer game back and goes to the home screen with it.
    void OnRestoreButtonClick();
    // Plays on with the stored game.
    void OnKeepButtonClick();

    Text* messageText = nullptr;
    Button* restoreButton = nullptr;  // shown only when a newer copy was found
    Button* keepButton = nullptr;

protected:
    void Awake() override;
};

}  // namespace lexiloop
