#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/data/InventoryCommit.h"
#include "platform/store/PurchaseFailureReason.h"
#include "shell/popups/Popup.h"

namespace lexiloop {

class Button;
class OfferItem;
class ShopItem;

// The shop: coin packs and bundles sold through the store, over the whole screen. Opens only
// with the store ready and the network up; leaving it offers a rewarded ad when one is loaded.
class ShopUI : public Popup {
public:
    // The packs and bundles it lists, top to bottom.
    static const std::vector<std::string>& CoinPackIds();
    static const std::vector<std::pair<std::string, std::string>>& BundleIdsAndTitles();

    // Shows the shop when it can open (the coin counter, the boosters without coins).
    static void Open();
    // After a paid purchase: the shop goes and the payment-success popup shows the commits.
    static void ShowPaymentSuccess(std::vector<std::shared_ptr<InventoryCommit>> commits);
    // After a failed one: logs `eventName` with the reason and, unless the player cancelled,
    // shows the payment-failure popup.
    static void ShowPaymentFail(const std::string& eventName, PurchaseFailureReason reason);

    // The store is ready and the device online: the shop and the ad offer may open.
    static bool CanOpenStore();

    bool HideGameOnShow() const override { return true; }
    bool CanOpen() const override;
    void OnPopupBeginShow() override;
    void OnPopupBeginHide() override;
    void OnBackButtonClick();

    Button* backButton = nullptr;
    std::vector<ShopItem*> shopItems;
    std::vector<OfferItem*> offerItems;

protected:
    void Awake() override;
};

}  // namespace lexiloop
