#pragma once

#include "platform/store/PurchaseFailureReason.h"
#include "shell/popups/Popup.h"

namespace lexiloop {

class Button;

// Tells the player a purchase did not go through and nothing was charged; the shop stays open
// beneath it. The reason is kept for the record, not shown.
class PaymentFailUI : public Popup {
public:
    void SetFailureReason(PurchaseFailureReason reason) { failureReason = reason; }
    void OnBackButtonClick();

    bool HideGameOnShow() const override { return false; }
    void OnPopupBeginShow() override;
    void OnPopupBeginHide() override;

    Button* backButton = nullptr;
    Button* okButton = nullptr;
    PurchaseFailureReason failureReason = PurchaseFailureReason::Unknown;

protected:
    void Awake() override;
};

}  // namespace lexiloop
