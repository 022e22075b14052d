#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/store/StoreProduct.h"

namespace lexiloop {

class Image;
class Node;
class Text;

// One payout of a special offer: the picture of its kind and "x" + amount.
class SpecialOfferItem : public Behaviour {
public:
    static SpecialOfferItem* Create(Node& parent);
    void Init(const StorePayout& payout);

    Image* coinImage = nullptr;
    Image* hintImage = nullptr;
    Image* multipleHintImage = nullptr;
    Image* dartImage = nullptr;
    Text* amountText = nullptr;
};

}  // namespace lexiloop
