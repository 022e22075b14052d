/*
 * Turns the catalogue JSON into the list of products on sale, dropping the entries that fail its
 * checks. Load fetches the asset and passes it to FromJson, which tests each entry and reads its
 * payouts through ReadPayout. A missing or misshapen catalogue gives an empty list, and the store
 * then reports itself as not initialized.
 */
#include "platform/store/StoreCatalogue.h"

#include <cmath>

#include "platform/Log.h"
#include "platform/assets/AssetLoader.h"

namespace lexiloop {

namespace {

using Json = nlohmann::ordered_json;

// A missing field and one of another type both give an empty string, so a price written as the
// number 0.99 counts as no price.
std::string Text(const Json& object, const char* name) {
    auto it = object.find(name);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

bool ReadPayout(const Json& json, StorePayout& payout) {
    if (!json.is_object()) return false;
    payout.subtype = Text(json, "subtype");
    payout.data = Text(json, "data");
    auto quantity = json.find("quantity");
    if (payout.subtype.empty() || quantity == json.end() || !quantity->is_number()) return false;
    payout.quantity = quantity->get<double>();
    // The upper limit is the largest signed 32-bit integer. Fractions pass: 2.5 is accepted as it
    // stands.
    return std::isfinite(payout.quantity) && payout.quantity >= 0 && payout.quantity <= 2147483647.0;
}

}  // namespace

StoreCatalogue StoreCatalogue::Load(const AssetLoader& assets) {
    auto json = assets.LoadJson(ASSET_PATH);
    if (!json) {
        Log::Error("[SandboxStore] No product catalogue at " + std::string(ASSET_PATH));
        return {};
    }
    return FromJson(*json);
}

StoreCatalogue StoreCatalogue::FromJson(const Json& json) {
    StoreCatalogue catalogue;
    auto list = json.is_object() ? json.find("products") : json.end();
    if (!json.is_object() || list == json.end() || !list->is_array()) {
        Log::Error("[SandboxStore] The catalogue has no list of products");
        return catalogue;
    }
    for (const Json& entry : *list) {
        StoreProduct product;
        bool valid = entry.is_object();
        if (valid) {
            product.id = Text(entry, "id");
            product.title = Text(entry, "title");
            product.price = Text(entry, "price");
            auto payouts = entry.find("payouts");
            // Find sees the entries accepted so far, so the first of two products with one id
            // wins. A rejected entry does not block its id, and an empty payout list is allowed.
            valid = !product.id.empty() && !product.price.empty() && payouts != entry.end() && payouts->is_array() &&
                    !catalogue.Find(product.id);
            if (valid) {
                for (const Json& p : *payouts) {
                    StorePayout payout;
                    // One bad payout rejects the whole product, so it is never sold with part of
                    // its contents missing.
                    if (!ReadPayout(p, payout)) valid = false;
                    product.payouts.push_back(std::move(payout));
                }
            }
        }
        if (!valid) {
            Log::Warning("[SandboxStore] Catalogue entry left out: " + entry.dump().substr(0, 120));
            continue;
        }
        catalogue.products_.push_back(std::move(product));
    }
    return catalogue;
}

// The pointer leads into this catalogue's own vector and is good only while the catalogue lives
// and is not reassigned.
const StoreProduct* StoreCatalogue::Find(const std::string& productId) const {
    for (const StoreProduct& product : products_)
        if (product.id == productId) return &product;
    return nullptr;
}

}  // namespace lexiloop
