#pragma once

#include <functional>

namespace lexiloop {

// Base of every dialog; shown and hidden only through PopupManager, which calls these hooks
// in this order. The show and hide animations come with the popup manager's full form.
class Popup {
public:
    virtual ~Popup() = default;

    virtual bool HideGameOnShow() const = 0;
    virtual bool CanOpen() const { return true; }
    virtual bool CanClose() const { return true; }
    virtual void OnPopupBeginShow() {}
    virtual void OnPopupShown() {}
    virtual void OnPopupBeginHide() {}
    virtual void OnPopupHidden() {}

    // Runs the pending completion of the show or hide that just ended.
    void OnAnimationFinish() {
        if (auto callback = std::move(OnCompleteCallback)) callback();
    }

    std::function<void()> OnCompleteCallback;
};

}  // namespace lexiloop
