#pragma once

#include <string>
#include <vector>

namespace lexiloop {

// One payout of a catalogue product: what the game turns into inventory, as the store lists it.
struct StorePayout {
    std::string subtype;  // the name of an inventory kind ("Coin", "Hint", ...)
    double quantity = 0;
    std::string data;  // free text the game reads (bonus and tag, offer title and discount)
};

struct StoreProduct {
    std::string id;
    std::string title;  // the store's own name for it, shown on its sheet
    std::string price;  // localised price string
    std::vector<StorePayout> payouts;
};

}  // namespace lexiloop
