#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/store/StoreProduct.h"

namespace lexiloop {

class Image;
class Node;
class Text;

// One booster of a bundle: its shop picture and "x" + amount.
class ShopSubItem : public Behaviour {
public:
    static ShopSubItem* Create(Node& parent);
    void Init(const StorePayout& payout);

    Image* iconImage = nullptr;
    Text* amountText = nullptr;
};

}  // namespace lexiloop
