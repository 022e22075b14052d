#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/store/IPurchaseService.h"

namespace lexiloop {

class Database;

// The sandbox store's receipt book in the profile database: one row per paid purchase, keyed by
// its transaction id, acknowledged once the game has saved the payout. Only bound parameters.
class StoreReceipts {
public:
    explicit StoreReceipts(Database& db) : db_(db) {}

    bool Add(const std::string& transactionId, const std::string& productId, const std::string& purchasedAtUtc);
    std::vector<PendingPurchase> Unacknowledged();
    bool Acknowledge(const std::string& transactionId);
    // Null when the store has no such receipt; else whether it is acknowledged.
    std::optional<bool> IsAcknowledged(const std::string& transactionId);
    int Count();

private:
    Database& db_;
};

}  // namespace lexiloop
