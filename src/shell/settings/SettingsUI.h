#pragma once

#include <string>

#include "shell/popups/Popup.h"

namespace lexiloop {

class Button;
class CustomToggle;
class Image;
class IPreferences;
class Node;
class Text;

// The player's switches, the links, the user id (tap to copy), the version and the button that
// connects a game-services account and carries the saved game over. Opened from the home
// screen over it; its widgets are its own children.
class SettingsUI : public Popup {
public:
    static constexpr const char* CONNECTED = "CONNECTED";
    static constexpr const char* CONNECT = "CONNECT";

    bool HideGameOnShow() const override { return false; }
    void OnPopupBeginShow() override;
    void OnPopupBeginHide() override;

    void OnBackButtonClick();
    void OnSupportButtonClick();
    void OnPrivacyPolicyButtonClick();
    void OnTermsButtonClick();
    void OnUserIdButtonClick();
    void OnSignInButtonClick();

    // Set by the composition root; switches read and write it.
    IPreferences* preferences = nullptr;
    // The options file where a cloud server is named, told to a player who taps CONNECT without one.
    std::string cloudConfigFile;
    std::string NoServerMessage() const;

    CustomToggle* soundToggle = nullptr;
    CustomToggle* musicToggle = nullptr;
    CustomToggle* ambientToggle = nullptr;
    CustomToggle* notificationsToggle = nullptr;
    CustomToggle* darkModeToggle = nullptr;
    CustomToggle* contrastModeToggle = nullptr;
    Button* backButton = nullptr;
    Button* supportButton = nullptr;
    Button* privacyPolicyButton = nullptr;
    Button* termsButton = nullptr;
    Button* userIdButton = nullptr;
    Button* googlePlaySignInButton = nullptr;
    Text* versionText = nullptr;
    Text* userIdText = nullptr;
    Text* userIdHintText = nullptr;
    Text* googlePlaySignInButtonText = nullptr;
    Image* googlePlayIcon = nullptr;
    Node* LoadingArea = nullptr;

protected:
    void Awake() override;

private:
    void RefreshAccount();
    void Store(const char* key, bool on);
    bool Stored(const char* key, int defaultValue) const;
};

}  // namespace lexiloop
