/*
 * Keeps the receipts in the store_receipts table of a borrowed database. Add writes a row with
 * acknowledged at 0, Unacknowledged lists such rows, and Acknowledge sets the flag to 1; nothing
 * here deletes a row or sets the flag back.
 */
#include "platform/store/StoreReceipts.h"

#include "platform/storage/Database.h"

namespace lexiloop {

bool StoreReceipts::Add(const std::string& transactionId, const std::string& productId,
                        const std::string& purchasedAtUtc) {
    return db_.Run("INSERT INTO store_receipts (transaction_id, product_id, purchased_at, acknowledged) "
                   "VALUES (?, ?, ?, 0)",
                   transactionId, productId, purchasedAtUtc);
}

std::vector<PendingPurchase> StoreReceipts::Unacknowledged() {
    std::vector<PendingPurchase> pending;
    // ISO times sort as text in time order, even where a zero fraction was left out, since the
    // shorter text sorts first. The transaction id settles equal times, which keeps the order
    // stable.
    Statement st = db_.Query(
        "SELECT transaction_id, product_id FROM store_receipts WHERE acknowledged = 0 ORDER BY purchased_at, "
        "transaction_id");
    while (st.Step()) pending.push_back({st.GetText(0), st.GetText(1)});
    return pending;
}

bool StoreReceipts::Acknowledge(const std::string& transactionId) {
    return db_.Run("UPDATE store_receipts SET acknowledged = 1 WHERE transaction_id = ?", transactionId);
}

std::optional<bool> StoreReceipts::IsAcknowledged(const std::string& transactionId) {
    Statement st = db_.Query("SELECT acknowledged FROM store_receipts WHERE transaction_id = ?", transactionId);
    if (!st.Step()) return std::nullopt;
    return st.GetInt(0) != 0;
}

int StoreReceipts::Count() {
    Statement st = db_.Query("SELECT COUNT(*) FROM store_receipts");
    return st.Step() ? st.GetInt(0) : 0;
}

}  // namespace lexiloop
