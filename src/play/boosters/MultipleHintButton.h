#pragma once

#include "play/boosters/BoosterButton.h"

namespace lexiloop {

// Uncovers up to five letters at once for one multiple hint, else the full coin price.
class MultipleHintButton : public BoosterButton {
public:
    void OnClick() override { OnMultipleHintButtonClick(); }
    void OnMultipleHintButtonClick();
    InventoryType type() const override { return InventoryType::MultipleHint; }
    int coinPrice() const override;
};

}  // namespace lexiloop
