#pragma once

#include <string>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/store/IPurchaseService.h"

namespace lexiloop {

class IapButton;
class Node;
class ShopSubItem;
class Text;

// A bundle of the shop: coins plus boosters for one price. Its booster views are rebuilt from
// the catalogue each time it is shown.
class OfferItem : public Behaviour {
public:
    static OfferItem* Create(Node& parent, const std::string& productId, const std::string& title);

    void OnPaymentSuccess(const PurchaseResult& purchase);
    void OnPaymentFail(const std::string& productId, PurchaseFailureReason reason);
    void Clear();

    IapButton* iapButton = nullptr;
    Node* itemRoot = nullptr;
    std::string title;
    Text* titleText = nullptr;
    Text* coinAmountText = nullptr;
    Text* priceText = nullptr;
    Node* saleTag = nullptr;
    std::vector<ShopSubItem*> subItems;

protected:
    void OnEnable() override;
    void OnDisable() override { Clear(); }
};

}  // namespace lexiloop
