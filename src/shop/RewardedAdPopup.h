#pragma once

#include "shell/popups/Popup.h"

namespace lexiloop {

class Button;

// The offer to watch a rewarded ad for coins, shown when the player leaves the shop while an
// ad is ready. Watching pays through AdMobManager, which closes this popup; closing the ad
// early leaves the offer open.
class RewardedAdPopup : public Popup {
public:
    bool HideGameOnShow() const override { return false; }
    bool CanOpen() const override;
    void OnPopupBeginShow() override;
    void OnPopupBeginHide() override;
    void OnCloseButtonClick();
    void OnWatchButtonClick();

    Button* closeButton = nullptr;
    Button* watchButton = nullptr;

protected:
    void Awake() override;
};

}  // namespace lexiloop
