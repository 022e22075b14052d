#pragma once

#include "play/boosters/BoosterButton.h"

namespace lexiloop {

// Uncovers one letter: a hint owned, else 100 coins; the hint flies from this button.
class HintButton : public BoosterButton {
public:
    void OnClick() override { OnHintButtonClick(); }
    void OnHintButtonClick();
    InventoryType type() const override { return InventoryType::Hint; }
    int coinPrice() const override;
};

}  // namespace lexiloop
