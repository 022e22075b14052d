#pragma once

#include <string>

#include "platform/engine/RoutineRunner.h"
#include "shell/popups/Popup.h"

namespace lexiloop {

class Button;
class Text;

// A "done for now" panel: a title, a check mark and a line saying when the next one opens,
// refreshed while it is up; OK or a tap beside the panel closes it. Subclasses give the title and
// the line. Its buttons and texts are its own children.
class CompletedCountdownPopup : public Popup {
public:
    static constexpr double REFRESH_SECONDS = 0.1;

    bool HideGameOnShow() const override { return false; }
    void OnPopupBeginShow() override;
    void OnPopupShown() override;
    void OnPopupBeginHide() override;

    void RefreshTimeText();
    void OnBackButtonClick();

    Button* backButton = nullptr;
    Button* outsideButton = nullptr;
    Text* remainingTimeText = nullptr;

protected:
    void Awake() override;
    virtual std::string TitleText() const = 0;
    // Read on every refresh, so it follows the clock.
    virtual std::string RemainingTimeLine() const = 0;

private:
    RoutineRunner::Id refresh_ = 0;
};

}  // namespace lexiloop
