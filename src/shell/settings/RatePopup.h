#pragma once

#include <array>
#include <functional>

#include "platform/render/TextureHandle.h"
#include "shell/popups/Popup.h"

namespace lexiloop {

class Button;
class Image;
class Text;

// Asks for a rating after the results screen: five stars, then rate. Five stars open the store
// page, fewer the feedback mail; closing hands back to whoever showed it (the next level).
class RatePopup : public Popup {
public:
    static constexpr int STARS = 5;

    bool HideGameOnShow() const override { return false; }
    void OnPopupBeginShow() override;
    void OnPopupBeginHide() override;
    void OnPopupHidden() override;

    // Called once the popup has finished hiding.
    void SetCloseCallback(std::function<void()> callback) { closeCallback = std::move(callback); }
    void OnStarButtonClick(int star);
    void OnCloseButtonClick();
    void OnRateButtonClick();
    void RefreshStars(int star);
    void RefreshStar(Button& starButton, bool selected);

    Button* closeButton = nullptr;
    Button* rateButton = nullptr;
    std::array<Button*, STARS> starButtons{};
    TextureHandle selectedStarSprite;
    TextureHandle unselectedStarSprite;
    int selectedStar = 0;
    std::function<void()> closeCallback;

protected:
    void Awake() override;

private:
    void SetRateButtonLive(bool live);
};

}  // namespace lexiloop
