#pragma once

#include <vector>

#include "core/data/OfferDataItem.h"

namespace lexiloop {

// Saved special-offer bookkeeping, one item per offered product.
struct SpecialOfferData {
    std::vector<SpecialOfferDataItem> offerDataItems;
};

}  // namespace lexiloop
