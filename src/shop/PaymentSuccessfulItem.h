#pragma once

#include "core/data/InventoryData.h"
#include "platform/engine/Behaviour.h"

namespace lexiloop {

class Image;
class Node;
class Text;

// One bought item on the payment-success popup: its picture and "x" + amount.
class PaymentSuccessfulItem : public Behaviour {
public:
    static PaymentSuccessfulItem* Create(Node& parent);
    void Init(const InventoryData& data);

    Text* amountText = nullptr;
    Image* iconImage = nullptr;
    InventoryType type = InventoryType::Coin;
    int amount = 0;
};

}  // namespace lexiloop
