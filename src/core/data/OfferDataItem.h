#pragma once

#include <string>

namespace lexiloop {

// Bookkeeping of one special offer product: when it began and how often it was bought and shown.
struct SpecialOfferDataItem {
    std::string productId;
    int beginTime = 0;
    int purchaseAmount = 0;
    int shownAmount = 0;
};

}  // namespace lexiloop
