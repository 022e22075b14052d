#pragma once

#include <string>

#include "platform/engine/Tween.h"
#include "shell/popups/Popup.h"

namespace lexiloop {

class Button;
class Text;

// A full-screen card of text that slowly grows while it shows; the game uses it as its
// how-to-play card (F1 or "?"), whose about button leads on to the outro panel.
class MarketingIntroPopup : public Popup {
public:
    void Init(const std::string& content);
    void SetTitle(const std::string& title);

    bool HideGameOnShow() const override { return false; }
    void OnPopupBeginShow() override;
    void OnPopupBeginHide() override;

    Text* titleText = nullptr;
    Text* mainText = nullptr;
    Button* closeButton = nullptr;
    Button* aboutButton = nullptr;

protected:
    void Awake() override;

private:
    TweenPtr grow_;
};

}  // namespace lexiloop
