#pragma once

#include "core/data/IInventoryListener.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Tween.h"

namespace lexiloop {

class Text;

// The wisdom counter of the home and results screens: counts up to the displayed wisdom when it
// changes, unless a screen holds it to run its own count-up. Listens to the inventory while shown.
class WisdomView : public Behaviour, public IInventoryListener {
public:
    // Makes the counter filling `parent`, the chip behind it, whose width follows the figure.
    static WisdomView* Create(Node& parent);

    void Refresh();
    // Counts from the number shown to the displayed wisdom; the running count-up, so a caller can
    // chain on its end.
    TweenPtr AnimateIncrease(float duration);
    void HoldInventoryListener() { blockInventoryListener = true; }
    void ResumeInventoryListener() { blockInventoryListener = false; }
    void InventoryChanged(InventoryType type, int oldValue, int newValue) override;

    Text* amountText = nullptr;
    int amountSet = 0;
    bool blockInventoryListener = false;
    // The chip's width for small figures.
    float minChipWidth = 340;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Show(int amount);
    TweenPtr countUp_;
};

}  // namespace lexiloop
