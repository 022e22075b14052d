#pragma once

#include "core/data/InventoryData.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/NodeTemplate.h"
#include "shell/background/Picture.h"

namespace lexiloop {

class Image;
class Text;

// One reward of a reward row: the type's picture and "x" + amount.
class RewardItem : public Behaviour {
public:
    // Canvas units.
    static constexpr float WIDTH = 220;
    static constexpr float HEIGHT = 260;

    // A UI item with its icon and amount text.
    static const NodeTemplate& Template();

    void Init(const InventoryData& data);
    const InventoryData& GetInventoryData() const { return inventoryData; }

    Image* icon = nullptr;
    Text* amountText = nullptr;
    InventoryData inventoryData;
    Picture iconPicture;

protected:
    void Awake() override;
};

}  // namespace lexiloop
