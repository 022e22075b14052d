#include "shop/PurchaseDelivery.h"

#include <algorithm>
#include <cmath>

#include "core/data/DataManager.h"
#include "platform/Log.h"
#include "shop/OfferManager.h"

namespace lexiloop {

PurchaseDelivery* PurchaseDelivery::Instance = nullptr;

namespace {

constexpr InventoryType PAYABLE[] = {InventoryType::Coin, InventoryType::Hint, InventoryType::MultipleHint,
                                     InventoryType::Dart, InventoryType::Wisdom};

}  // namespace

InventoryData PurchaseDelivery::PayoutToInventoryData(const StorePayout& payout) {
    // Type 0 marks an unknown kind, which Deliver skips; this needs each payable kind to have a
    // value other than 0.
    InventoryType type = static_cast<InventoryType>(0);
    for (InventoryType known : PAYABLE)
        if (ToString(known) == payout.subtype) type = known;
    // Clamped before the cast, since casting a double beyond the int32 range is undefined: 2.9
    // gives 2, -5 gives 0 and 3e9 gives 2147483647.
    const double amount = std::clamp(std::trunc(payout.quantity), 0.0, 2147483647.0);
    return InventoryData(type, static_cast<std::int32_t>(amount));
}

std::vector<InventoryData> PurchaseDelivery::PayoutsToInventoryData(const std::vector<StorePayout>& payouts) {
    std::vector<InventoryData> items;
    for (const StorePayout& payout : payouts) items.push_back(PayoutToInventoryData(payout));
    return items;
}

PurchaseDelivery::Commits PurchaseDelivery::Deliver(const std::string& productId, const std::string& transactionId) {
    DataManager* data = DataManager::Instance;
    const StoreProduct* product = store_.FindProduct(productId);
    if (!data || !data->IsReady()) {
        // Left unacknowledged: the next start pays it.
        Log::Error("[PurchaseDelivery] The player data is not ready for " + transactionId);
        return {};
    }
    std::vector<PaidTransaction>& paid = data->dataModel->paidTransactions;
    if (!transactionId.empty() && data->dataModel->HasPaid(transactionId)) {
        Log::Info("[PurchaseDelivery] " + transactionId + " was paid before");
        store_.Acknowledge(transactionId);
        return {};
    }
    if (!product) {
        Log::Error("[PurchaseDelivery] " + transactionId + " names no product of the catalogue: " + productId);
        return {};
    }
    if (SpecialOfferManager::Instance) SpecialOfferManager::Instance->OnPurchaseOffer(productId);
    Commits commits;
    PaidTransaction record{transactionId, {}};
    for (const InventoryData& item : PayoutsToInventoryData(product->payouts)) {
        // A kind the game does not know would be dropped from the saved game on the next read.
        if (static_cast<int>(item.type) == 0) {
            Log::Error("[PurchaseDelivery] " + productId + " pays a kind the game does not know");
            continue;
        }
        commits.push_back(data->CommitToInventory(item));
        record.payouts.push_back(item);
    }
    data->IncreaseTotalPayment(1);
    if (!transactionId.empty()) {
        paid.push_back(std::move(record));
        if (paid.size() > DataModel::MAX_PAID_TRANSACTIONS)
            paid.erase(paid.begin(), paid.end() - static_cast<std::ptrdiff_t>(DataModel::MAX_PAID_TRANSACTIONS));
    }
    if (data->Save() && !transactionId.empty()) store_.Acknowledge(transactionId);
    return commits;
}

void PurchaseDelivery::DeliverPending() {
    for (const PendingPurchase& pending : store_.PendingPurchases()) {
        Log::Info("[PurchaseDelivery] Delivering " + pending.productId + " bought before the last close");
        Commits commits = Deliver(pending.productId, pending.transactionId);
        // A purchase that was paid before or refused gives no commits, so nothing is shown for it.
        if (!commits.empty() && showDelivered) showDelivered(commits);
    }
}

}  // namespace lexiloop
