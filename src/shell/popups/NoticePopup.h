#pragma once

#include <string>

#include "shell/popups/Popup.h"

namespace lexiloop {

class Button;
class Text;

// A short word to the player about something that did not go as a tap expected (a link with no
// program to open it, an account with no server to connect to): a title, what happened and what
// they can do. OK, the close button and the back key close it.
class NoticePopup : public Popup {
public:
    bool HideGameOnShow() const override { return false; }
    void OnPopupBeginShow() override;
    void OnPopupBeginHide() override;
    // Sets the words and shows it through the popup manager.
    static void Tell(const std::string& title, const std::string& message);

    Text* titleText = nullptr;
    Text* messageText = nullptr;
    Button* okButton = nullptr;
    Button* closeButton = nullptr;

protected:
    void Awake() override;
};

}  // namespace lexiloop
