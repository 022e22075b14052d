#include "shell/popups/PopupManager.h"

#include <algorithm>

#include "shell/popups/WelcomeGiftPopup.h"

namespace lexiloop {

PopupManager* PopupManager::Instance = nullptr;

PopupManager::PopupManager() : welcomeGiftPopup(std::make_unique<WelcomeGiftPopup>()) {}

PopupManager::~PopupManager() = default;

bool PopupManager::IsVisible(const Popup& popup) const {
    return std::find(visiblePopups.begin(), visiblePopups.end(), &popup) != visiblePopups.end();
}

void PopupManager::AnimateShowPopup(Popup& popup, std::function<void()> onComplete) {
    if (IsVisible(popup) || !popup.CanOpen()) return;
    visiblePopups.push_back(&popup);
    popup.OnCompleteCallback = [&popup, onComplete = std::move(onComplete)] {
        popup.OnPopupShown();
        if (onComplete) onComplete();
    };
    popup.OnPopupBeginShow();
    // No show animation yet: it ends at once.
    popup.OnAnimationFinish();
}

void PopupManager::AnimateHidePopup(Popup& popup, std::function<void()> onComplete) {
    if (!IsVisible(popup) || !popup.CanClose()) return;
    visiblePopups.erase(std::find(visiblePopups.begin(), visiblePopups.end(), &popup));
    popup.OnCompleteCallback = [&popup, onComplete = std::move(onComplete)] {
        popup.OnPopupHidden();
        if (onComplete) onComplete();
    };
    popup.OnPopupBeginHide();
    popup.OnAnimationFinish();
}

}  // namespace lexiloop
