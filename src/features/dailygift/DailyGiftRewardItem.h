#pragma once

#include "core/data/InventoryData.h"
#include "platform/engine/Behaviour.h"

namespace lexiloop {

class Image;
class Text;

// The reward a daily gift box revealed: its picture and "x" + amount.
class DailyGiftRewardItem : public Behaviour {
public:
    void Init(const InventoryData& data);

    Text* amountText = nullptr;
    Image* iconImage = nullptr;
    InventoryType type = InventoryType::Coin;
    int amount = 0;
};

}  // namespace lexiloop
