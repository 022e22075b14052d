#pragma once

#include <string>
#include <vector>

#include "core/data/InventoryData.h"
#include "platform/engine/Behaviour.h"
#include "platform/store/IPurchaseService.h"

namespace lexiloop {

class IapButton;
class Image;
class Node;
class RectTransform;
class Text;

// A coin pack of the shop: its picture, amount (with the bonus when there is one), an optional
// tag and the price button that buys it through the store.
class ShopItem : public Behaviour {
public:
    // A pack card for `productId` under `parent`; `picture` is the pack's size (0 smallest).
    static ShopItem* Create(Node& parent, const std::string& productId, int picture);

    void OnPaymentSuccess(const PurchaseResult& purchase);
    void OnPaymentFail(const std::string& productId, PurchaseFailureReason reason);
    static InventoryData PayoutToInventoryData(const StorePayout& payout);
    // A payout's data string in its comma-separated parts (always at least one).
    static std::vector<std::string> SplitAtCommas(const std::string& text);

    Text* amountText = nullptr;
    Text* amountWithBonusText = nullptr;
    Text* bonusText = nullptr;
    Text* tagText = nullptr;
    Text* priceText = nullptr;
    RectTransform* priceTextRT = nullptr;
    IapButton* iapButton = nullptr;
    int bonus = 0;

protected:
    void OnEnable() override;
};

}  // namespace lexiloop
