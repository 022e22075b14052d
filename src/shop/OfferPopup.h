#pragma once

#include <string>
#include <vector>

#include "platform/engine/RoutineRunner.h"
#include "platform/store/IPurchaseService.h"
#include "shell/popups/Popup.h"

namespace lexiloop {

class Button;
class IapButton;
class Node;
class SpecialOfferItem;
class Text;

// A time-limited discounted bundle with its countdown, bought through the store like a shop
// bundle; a purchase ends the offer for good.
class SpecialOfferPopup : public Popup {
public:
    static constexpr float TIMER_INTERVAL = 0.2f;

    void Init(const std::string& productId);
    void OnPaymentSuccess(const PurchaseResult& purchase);
    void OnPaymentFail(const std::string& productId, PurchaseFailureReason reason);
    void OnClaimButtonClick();
    void Clear();

    bool HideGameOnShow() const override { return false; }
    void OnPopupBeginShow() override;
    void OnPopupShown() override;
    void OnPopupBeginHide() override;

    Node* itemRoot = nullptr;
    Button* backButton = nullptr;
    IapButton* iapButton = nullptr;
    Text* titleText = nullptr;
    Text* percentageText = nullptr;
    Text* timeText = nullptr;
    Text* priceText = nullptr;
    std::vector<SpecialOfferItem*> items;

protected:
    void Awake() override;
    void OnDisable() override;

private:
    void StopTimer();
    RoutineRunner::Id timer_ = 0;
};

}  // namespace lexiloop
