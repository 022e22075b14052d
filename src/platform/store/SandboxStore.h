#pragma once

#include <string>

#include "platform/engine/Weak.h"
#include "platform/store/IPurchaseService.h"
#include "platform/store/StoreCatalogue.h"
#include "platform/store/StoreReceipts.h"

namespace lexiloop {

class Database;
class Engine;
class IClock;
class IPreferences;
class Node;
class SandboxPurchaseSheet;

// The purchase service of the desktop game: a store that takes no money. A purchase opens the
// store's own confirmation sheet over the game; Buy records a receipt with a fresh transaction id
// at once (the money would be taken now) and hands the outcome back after the store's processing
// time, so a game closed in between finds the purchase pending at its next start. The setting
// NEXT_PURCHASE_PREFERENCE ("decline" or "fail") makes the next Buy fail instead, once.
// Borrows the database, the preferences, the engine and the clock.
class SandboxStore : public IPurchaseService {
public:
    static constexpr const char* NEXT_PURCHASE_PREFERENCE = "SandboxStoreNextPurchase";
    static constexpr float PROCESSING_SECONDS = 1.0f;  // real time, from Buy to the outcome
    // Above every popup, below the reward flights.
    static constexpr int SHEET_SORTING_ORDER = 25000;

    SandboxStore(StoreCatalogue catalogue, Database& db, IPreferences& preferences, Engine& engine, IClock& clock);
    ~SandboxStore() override;
    SandboxStore(const SandboxStore&) = delete;
    SandboxStore& operator=(const SandboxStore&) = delete;

    bool IsInitialized() const override { return !catalogue_.products().empty(); }
    const StoreProduct* FindProduct(const std::string& productId) const override { return catalogue_.Find(productId); }
    void Purchase(const std::string& productId, Callback done) override;
    bool IsPurchaseRunning() const override { return running_; }
    std::vector<PendingPurchase> PendingPurchases() override { return receipts_.Unacknowledged(); }
    void Acknowledge(const std::string& transactionId) override;

    StoreReceipts& receipts() { return receipts_; }
    // The open confirmation sheet, or null.
    SandboxPurchaseSheet* sheet() const { return sheet_.Get(); }
    const LifeToken& lifeToken() const { return token_; }

private:
    void OnBuy();
    void OnCancel();
    void Finish(PurchaseResult result);
    void CloseSheet();

    StoreCatalogue catalogue_;
    StoreReceipts receipts_;
    IPreferences& preferences_;
    Engine& engine_;
    IClock& clock_;
    bool running_ = false;
    std::string productId_;
    Callback done_;
    Weak<SandboxPurchaseSheet> sheet_;
    LifeToken token_;
};

}  // namespace lexiloop
