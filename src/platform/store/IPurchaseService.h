#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/store/PurchaseFailureReason.h"
#include "platform/store/StoreProduct.h"

namespace lexiloop {

// The outcome of one purchase, handed back on the main thread.
struct PurchaseResult {
    bool success = false;
    std::string productId;
    std::string transactionId;  // unique per paid purchase; empty on failure
    PurchaseFailureReason reason = PurchaseFailureReason::Unknown;
    std::string message;  // the store's own words for a failure
};

// A paid purchase the game has not yet acknowledged (its delivery may not have been saved).
struct PendingPurchase {
    std::string transactionId;
    std::string productId;
};

// The in-app purchase service: a catalogue of consumable products and purchases through the
// store's own screens. A paid purchase stays pending until the game acknowledges it, which it
// does only once the payout is saved; pending purchases are handed over again at the next start.
class IPurchaseService {
public:
    using Callback = std::function<void(const PurchaseResult&)>;
    virtual ~IPurchaseService() = default;

    virtual bool IsInitialized() const = 0;
    // Null for an id the catalogue does not list.
    virtual const StoreProduct* FindProduct(const std::string& productId) const = 0;
    // Runs a purchase; `done` is called exactly once, later, with the outcome.
    virtual void Purchase(const std::string& productId, Callback done) = 0;
    virtual bool IsPurchaseRunning() const = 0;
    virtual std::vector<PendingPurchase> PendingPurchases() = 0;
    virtual void Acknowledge(const std::string& transactionId) = 0;
};

}  // namespace lexiloop
