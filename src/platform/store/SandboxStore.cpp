/*
 * Takes one purchase at a time from request to outcome. Purchase either refuses through a delayed
 * callback or opens the sheet and keeps the product id and the callback in members. OnBuy and
 * OnCancel then make a result, and Finish closes the sheet, frees the store and hands the result
 * over. Delayed calls hold the store weakly, so an outcome is dropped if the store is destroyed
 * first.
 */
#include "platform/store/SandboxStore.h"

#include <utility>

#include "platform/Log.h"
#include "platform/cloud/SecureRandom.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/storage/IPreferences.h"
#include "platform/store/SandboxPurchaseSheet.h"
#include "platform/ui/Button.h"
#include "platform/time/IClock.h"

namespace lexiloop {

namespace {

// The message must not be empty, because Purchase recognises a refusal by its message.
PurchaseResult Failure(const std::string& productId, PurchaseFailureReason reason, std::string message) {
    PurchaseResult result;
    result.productId = productId;
    result.reason = reason;
    result.message = std::move(message);
    return result;
}

}  // namespace

SandboxStore::SandboxStore(StoreCatalogue catalogue, Database& db, IPreferences& preferences, Engine& engine,
                           IClock& clock)
    : catalogue_(std::move(catalogue)), receipts_(db), preferences_(preferences), engine_(engine), clock_(clock) {
    Log::Info("[SandboxStore] " + std::to_string(catalogue_.products().size()) + " products in the catalogue");
}

// The sheet's listeners hold a plain pointer to this store, so the sheet must not outlive it. A
// purchase still open gets no callback.
SandboxStore::~SandboxStore() { CloseSheet(); }

void SandboxStore::Purchase(const std::string& productId, Callback done) {
    // The refusal below calls done without testing it, so an empty callback is replaced by one
    // that does nothing.
    if (!done) done = [](const PurchaseResult&) {};
    // The tests run in a fixed order: an unknown product asked for during another purchase is
    // reported as ExistingPurchasePending, not as ProductUnavailable.
    const StoreProduct* product = FindProduct(productId);
    PurchaseResult refusal;
    if (!IsInitialized()) refusal = Failure(productId, PurchaseFailureReason::PurchasingUnavailable, "The store is not ready");
    else if (running_) refusal = Failure(productId, PurchaseFailureReason::ExistingPurchasePending, "Another purchase is running");
    else if (!product) refusal = Failure(productId, PurchaseFailureReason::ProductUnavailable, "No such product");
    if (!refusal.message.empty()) {
        // Never inside the caller's own call: a store answers later.
        Weak<SandboxStore> self(this);
        // The members stay untouched on this path, so a refusal does not disturb the purchase that
        // is running.
        engine_.tweens().DelayedCall(0, [self, done, refusal] {
            if (self.Get()) done(refusal);
        }, TimeMode::Real);
        return;
    }
    running_ = true;
    productId_ = productId;
    done_ = std::move(done);
    sheet_ = SandboxPurchaseSheet::Open(engine_.scene().root(), *product);
    sheet_->buyButton->AddListener([this] { OnBuy(); });
    sheet_->cancelButton->AddListener([this] { OnCancel(); });
}

void SandboxStore::OnBuy() {
    SandboxPurchaseSheet* sheet = sheet_.Get();
    if (!sheet || sheet->processing()) return;
    const std::string next = preferences_.GetString(NEXT_PURCHASE_PREFERENCE);
    // Any value that was set is used up here, even an unknown word, which then lets the purchase
    // go through.
    if (!next.empty()) preferences_.DeleteKey(NEXT_PURCHASE_PREFERENCE);
    PurchaseResult result;
    if (next == "decline") {
        result = Failure(productId_, PurchaseFailureReason::PaymentDeclined, "The payment was declined");
    } else if (next == "fail") {
        result = Failure(productId_, PurchaseFailureReason::Unknown, "The store could not complete the purchase");
    } else {
        const std::string transactionId = "SANDBOX." + SecureRandom::Alphanumeric(20);
        // Success is reported only once the receipt is stored; a failed write becomes a failed
        // purchase.
        if (receipts_.Add(transactionId, productId_, clock_.UtcNow().ToIsoString())) {
            result.success = true;
            result.productId = productId_;
            result.transactionId = transactionId;
            Log::Info("[SandboxStore] Purchased " + productId_ + " as " + transactionId);
        } else {
            result = Failure(productId_, PurchaseFailureReason::Unknown, "The receipt could not be stored");
        }
    }
    sheet->ShowProcessing();
    Weak<SandboxStore> self(this);
    engine_.tweens().DelayedCall(PROCESSING_SECONDS, [self, result] {
        if (SandboxStore* store = self.Get()) store->Finish(result);
    }, TimeMode::Real, &sheet->node());
}

void SandboxStore::OnCancel() {
    SandboxPurchaseSheet* sheet = sheet_.Get();
    if (!sheet || sheet->processing()) return;
    Finish(Failure(productId_, PurchaseFailureReason::UserCancelled, "The purchase was cancelled"));
}

void SandboxStore::Finish(PurchaseResult result) {
    CloseSheet();
    // The store is freed and the callback moved out before the call, so the callback may start the
    // next purchase at once. Calling first would refuse that purchase, and clearing done_
    // afterwards would wipe its callback.
    running_ = false;
    Callback done = std::move(done_);
    done_ = nullptr;
    if (!result.success) Log::Info("[SandboxStore] " + result.productId + " not bought: " + ToString(result.reason));
    if (done) done(result);
}

// May run with no sheet open, as when the destructor follows Finish; it then just resets the
// pointer.
void SandboxStore::CloseSheet() {
    if (SandboxPurchaseSheet* sheet = sheet_.Get(); sheet && !sheet->node().isDestroyed()) sheet->node().Destroy();
    sheet_ = nullptr;
}

// A failed write is only logged, and the receipt then still appears in PendingPurchases.
void SandboxStore::Acknowledge(const std::string& transactionId) {
    if (!receipts_.Acknowledge(transactionId)) Log::Error("[SandboxStore] Could not acknowledge " + transactionId);
}

}  // namespace lexiloop
