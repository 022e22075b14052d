#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/store/StoreProduct.h"

namespace lexiloop {

class AssetLoader;

// The products the sandbox store sells, read from the catalogue asset. An entry that is not a
// product (no id, no price, a payout without a subtype or with a negative quantity) is left out
// and logged, so one typing mistake does not close the whole shop.
class StoreCatalogue {
public:
    static constexpr const char* ASSET_PATH = "Store/Catalogue";

    static StoreCatalogue Load(const AssetLoader& assets);
    static StoreCatalogue FromJson(const nlohmann::ordered_json& json);

    const StoreProduct* Find(const std::string& productId) const;
    const std::vector<StoreProduct>& products() const { return products_; }

private:
    std::vector<StoreProduct> products_;
};

}  // namespace lexiloop
