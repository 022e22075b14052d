#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/data/OfferDataItem.h"
#include "platform/time/TimeSpan.h"
#include "shop/OfferDefinition.h"

namespace lexiloop {

// Decides when a special offer is shown, counts its showings and purchases in the player data
// and reports how long it still runs. Times are kept on the UTC clock, so a change of time zone
// neither lengthens nor shortens an offer. The popup is opened through a hook its owner sets.
class SpecialOfferManager {
public:
    static SpecialOfferManager* Instance;
    static constexpr int MaxShowings = 3;

    SpecialOfferManager();
    SpecialOfferManager(const SpecialOfferManager&) = delete;
    SpecialOfferManager& operator=(const SpecialOfferManager&) = delete;

    std::vector<SpecialOfferDefinition> definitions;
    // Sets up and shows the offer popup for a product; borrowed.
    std::function<void(const std::string& productId)> showOfferPopup;

    bool CheckOffers();
    void ShowOffer(const SpecialOfferDefinition& definition);
    bool IsAnyOfferActive();
    std::string GetActiveOfferProductId();
    TimeSpan GetRemainingTime(const std::string& productId);
    bool IsOfferActive(const std::string& productId);
    bool CanShowOffer(const std::string& productId);
    // Ends the offer at once; the caller saves.
    void OnPurchaseOffer(const std::string& productId);

private:
    SpecialOfferDataItem* FindRecord(const std::string& productId);
    const SpecialOfferDefinition* FindDefinition(const std::string& productId) const;
};

}  // namespace lexiloop
