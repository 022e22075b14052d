#pragma once

#include <string>

namespace lexiloop {

// Why a purchase did not go through, by the names purchase services report.
enum class PurchaseFailureReason {
    PurchasingUnavailable = 0,
    ExistingPurchasePending = 1,
    ProductUnavailable = 2,
    SignatureInvalid = 3,
    UserCancelled = 4,
    PaymentDeclined = 5,
    DuplicateTransaction = 6,
    Unknown = 7,
};

std::string ToString(PurchaseFailureReason reason);

}  // namespace lexiloop
