#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/data/InventoryCommit.h"
#include "core/data/InventoryData.h"
#include "platform/store/IPurchaseService.h"

namespace lexiloop {

// Pays a purchase the store reports as paid, exactly once: commits each payout on its own,
// counts the payment, keeps the transaction id in the player record and saves; only a saved
// delivery is acknowledged to the store. At start the store's unacknowledged purchases come
// through here again, and one whose id the record already holds is only acknowledged.
// Borrows the purchase service.
class PurchaseDelivery {
public:
    static PurchaseDelivery* Instance;
    using Commits = std::vector<std::shared_ptr<InventoryCommit>>;

    explicit PurchaseDelivery(IPurchaseService& store) : store_(store) {}
    PurchaseDelivery(const PurchaseDelivery&) = delete;
    PurchaseDelivery& operator=(const PurchaseDelivery&) = delete;

    // Type from the payout's subtype name (0 when it names no kind); amount = truncated quantity.
    static InventoryData PayoutToInventoryData(const StorePayout& payout);
    static std::vector<InventoryData> PayoutsToInventoryData(const std::vector<StorePayout>& payouts);

    // The one-item commits of the payouts, in catalogue order; empty when the transaction was
    // paid before or the product is unknown.
    Commits Deliver(const std::string& productId, const std::string& transactionId);
    // Delivers what the store still holds unacknowledged and shows it through showDelivered.
    void DeliverPending();

    // Shows the commits of a delivery found at start (the payment-success popup).
    std::function<void(const Commits&)> showDelivered;

private:
    IPurchaseService& store_;
};

}  // namespace lexiloop
