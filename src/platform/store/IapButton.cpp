/*
 * Connects a Button's press to the shared purchase service and passes the outcome to one of two
 * optional callbacks. Awake attaches the listener, Buy starts the purchase and OnDestroy detaches
 * the listener.
 */
#include "platform/store/IapButton.h"

#include "platform/engine/Node.h"
#include "platform/ui/Button.h"

namespace lexiloop {

IPurchaseService* IapButton::service = nullptr;

void IapButton::Awake() {
    button_ = node().GetComponent<Button>();
    if (!button_) button_ = node().AddComponent<Button>();
    handler_ = button_->AddListener([this] { Buy(); });
}

void IapButton::OnDestroy() {
    // The Button may be destroyed before this component, so it is checked first.
    if (button_ && !button_->isDestroyed()) button_->RemoveListener(handler_);
}

const StoreProduct* IapButton::product() const { return service ? service->FindProduct(productId) : nullptr; }

void IapButton::Buy() {
    // The outcome can arrive after this button is gone; the weak reference then yields null and
    // the result is dropped.
    Weak<IapButton> self(this);
    auto done = [self](const PurchaseResult& result) {
        IapButton* button = self.Get();
        if (!button) return;
        if (result.success) {
            if (button->onPurchaseComplete) button->onPurchaseComplete(result);
        } else if (button->onPurchaseFailed) {
            button->onPurchaseFailed(result.productId, result.reason);
        }
    };
    if (!service) {
        PurchaseResult refusal;
        refusal.productId = productId;
        refusal.reason = PurchaseFailureReason::PurchasingUnavailable;
        done(refusal);
        return;
    }
    service->Purchase(productId, done);
}

}  // namespace lexiloop
