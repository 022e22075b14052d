/*
 * Checks how the shop's catalogue is read from JSON and that the bundled one is complete. The
 * first test feeds FromJson a mix of good and broken entries and looks the survivors up with Find;
 * the second loads the catalogue from the source assets and asks for the product ids it lists.
 */
#include "platform/store/StoreCatalogue.h"

#include <gtest/gtest.h>

#include "platform/assets/AssetLoader.h"

namespace lexiloop {
namespace {

using Json = nlohmann::ordered_json;

TEST(StoreCatalogue, ReadsProductsAsTheShopUsesThemAndLeavesOutBrokenEntries) {
    const Json json = Json::parse(R"({"products":[
        {"id":"coins","title":"Coins","price":"$0.99","payouts":[{"subtype":"Coin","quantity":500.7,"data":"20,HOT"}]},
        {"id":"nameless price","payouts":[]},
        {"id":"negative","price":"$1","payouts":[{"subtype":"Coin","quantity":-5}]},
        {"id":"no subtype","price":"$1","payouts":[{"quantity":5}]},
        {"id":"coins","price":"$9","payouts":[]},
        {"id":"bundle","price":"$2.99","payouts":[{"subtype":"Coin","quantity":1000},{"subtype":"Hint","quantity":3}]},
        "not a product"]})");
    const StoreCatalogue catalogue = StoreCatalogue::FromJson(json);
    // Seven entries go in and two stay, coins and bundle. The others fall to a missing price, a
    // negative quantity, a payout without subtype, a repeated id, and an element that is no
    // object. One bad entry does not spoil the rest.
    ASSERT_EQ(catalogue.products().size(), 2u);
    const StoreProduct* coins = catalogue.Find("coins");
    ASSERT_TRUE(coins);
    EXPECT_EQ(coins->price, "$0.99") << "the first of two entries with one id wins";
    ASSERT_EQ(coins->payouts.size(), 1u);
    EXPECT_EQ(coins->payouts[0].subtype, "Coin");
    // Quantities keep their fraction; 500.7 is not cut to a whole number on reading.
    EXPECT_DOUBLE_EQ(coins->payouts[0].quantity, 500.7);
    EXPECT_EQ(coins->payouts[0].data, "20,HOT");
    const StoreProduct* bundle = catalogue.Find("bundle");
    ASSERT_TRUE(bundle);
    EXPECT_EQ(bundle->payouts.size(), 2u);
    // A payout without data is valid and reads as an empty text, unlike one without a subtype.
    EXPECT_EQ(bundle->payouts[1].data, "");
    EXPECT_FALSE(catalogue.Find("negative"));
}

TEST(StoreCatalogue, TheShippedCatalogueSellsEveryPackTheShopAndTheOffersList) {
    const StoreCatalogue catalogue = StoreCatalogue::Load(AssetLoader(LEXILOOP_SOURCE_ASSETS));
    for (const char* id : {"coins_500", "coins_1500", "coins_4000", "coins_10000", "bundle_starter", "bundle_mega",
                           "special_pack1", "special_pack2"}) {
        const StoreProduct* product = catalogue.Find(id);
        // The id in the message tells which product is absent, as the loop gives all of them the
        // same check.
        ASSERT_TRUE(product) << id;
        EXPECT_FALSE(product->payouts.empty()) << id;
    }
    // An offer's first payout carries its title and discount.
    EXPECT_NE(catalogue.Find("special_pack1")->payouts[0].data.find(','), std::string::npos);
}

}  // namespace
}  // namespace lexiloop
