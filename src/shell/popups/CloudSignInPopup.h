#pragma once

#include <functional>
#include <string>

#include "shell/popups/Popup.h"

namespace lexiloop {

class Button;
class Text;

// Connects the player's cloud account: a player name and a password (a new name makes the
// account), then the saved game is carried over as for any game-services sign-in. Tap a field
// to type into it; Enter signs in. The Game sets `signIn` when a cloud server is in use.
class CloudSignInPopup : public Popup {
public:
    using Done = std::function<void(bool connected, const std::string& reason)>;
    static constexpr std::size_t MAX_FIELD = 128;

    bool HideGameOnShow() const override { return false; }
    void OnPopupBeginShow() override;
    void OnPopupBeginHide() override;
    void Update(float dt) override;

    std::function<void(const std::string& name, const std::string& password, Done done)> signIn;
    // Whether the player is signed in already, and as whom (the dialog then only says so).
    std::function<std::string()> connectedAs;

    Button* nameField = nullptr;
    Button* passwordField = nullptr;
    Button* signInButton = nullptr;
    Button* cancelButton = nullptr;
    Text* nameText = nullptr;
    Text* passwordText = nullptr;
    Text* messageText = nullptr;

protected:
    void Awake() override;

private:
    void Focus(int field);
    void Refresh();
    void OnSignInClick();

    std::string name_;
    std::string password_;
    int focus_ = 0;  // 0 the name, 1 the password
    bool busy_ = false;
};

}  // namespace lexiloop
