#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "shell/popups/Popup.h"

namespace lexiloop {

class WelcomeGiftPopup;

// Shows and hides every popup and keeps the visible ones in showing order (the last is the
// active one). Owns the popups. The animations, the input blocking and the hiding of the
// screen behind full-screen popups come with the popup manager's full form.
class PopupManager {
public:
    static PopupManager* Instance;

    PopupManager();
    ~PopupManager();
    PopupManager(const PopupManager&) = delete;
    PopupManager& operator=(const PopupManager&) = delete;

    void AnimateShowPopup(Popup& popup, std::function<void()> onComplete);
    void AnimateHidePopup(Popup& popup, std::function<void()> onComplete);
    bool IsAnyPopupVisible() const { return !visiblePopups.empty(); }
    bool IsVisible(const Popup& popup) const;

    std::unique_ptr<WelcomeGiftPopup> welcomeGiftPopup;
    std::vector<Popup*> visiblePopups;
};

}  // namespace lexiloop
