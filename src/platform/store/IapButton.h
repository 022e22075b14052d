#pragma once

#include <functional>
#include <string>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Weak.h"
#include "platform/store/IPurchaseService.h"

namespace lexiloop {

class Button;

// The purchase button of the purchase service: sits on a Button, runs the purchase of its
// product when pressed and hands the outcome to the owner's callbacks (on the main thread, never
// inside the press). The callbacks are dropped when the button dies first.
class IapButton : public Behaviour {
public:
    // The purchase service every purchase button uses; set by the composition root, borrowed.
    static IPurchaseService* service;

    std::string productId;
    std::function<void(const PurchaseResult&)> onPurchaseComplete;
    std::function<void(const std::string& productId, PurchaseFailureReason reason)> onPurchaseFailed;

    // Hands the outcomes to `owner`'s OnPaymentSuccess / OnPaymentFail while it lives.
    template <class T>
    void BindTo(T& owner) {
        Weak<T> self(&owner);
        onPurchaseComplete = [self](const PurchaseResult& purchase) {
            if (T* o = self.Get()) o->OnPaymentSuccess(purchase);
        };
        onPurchaseFailed = [self](const std::string& id, PurchaseFailureReason reason) {
            if (T* o = self.Get()) o->OnPaymentFail(id, reason);
        };
    }

    Button* button() const { return button_; }
    // The catalogue entry of productId; null when the service or the product is missing.
    const StoreProduct* product() const;
    void Buy();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Button* button_ = nullptr;
    unsigned long long handler_ = 0;
};

}  // namespace lexiloop
