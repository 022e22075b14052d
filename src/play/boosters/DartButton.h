#pragma once

#include "play/boosters/BoosterButton.h"

namespace lexiloop {

// Enters dart mode (or leaves it on a second press); the dart is paid when a tile is tapped.
class DartButton : public BoosterButton {
public:
    void OnClick() override { OnDartButtonClick(); }
    void OnDartButtonClick();
    InventoryType type() const override { return InventoryType::Dart; }
    int coinPrice() const override;
};

}  // namespace lexiloop
