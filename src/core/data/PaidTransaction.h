#pragma once

#include <string>
#include <vector>

#include "core/data/InventoryData.h"

namespace lexiloop {

// A store transaction whose payouts the player record holds, with what it paid, so that a record
// merged with another computer's can be given a purchase it lacks.
struct PaidTransaction {
    std::string transactionId;
    std::vector<InventoryData> payouts;
};

}  // namespace lexiloop
