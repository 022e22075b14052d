#pragma once

#include <functional>

#include "core/data/IInventoryListener.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/RoutineRunner.h"
#include "platform/engine/Sequence.h"
#include "platform/ui/Button.h"

namespace lexiloop {

class Text;

// The coin counter at the top of the screen: shows the displayed coins, counts to a new amount
// (with a pulse when coins arrive) and opens the shop when tapped. Listens to the inventory while
// shown. The shop and the wheel's swipe state are reached through hooks set by their owners.
class CoinHud : public Behaviour, public IInventoryListener {
public:
    static constexpr float COUNT_SECONDS = 0.5f;
    // The chip's width for small amounts; it is placed by its right edge (its pivot).
    static constexpr float MIN_WIDTH = 330;

    // Makes the counter under `parent` (a UI node).
    static CoinHud* Create(Node& parent);

    void InventoryChanged(InventoryType type, int oldValue, int newValue) override;
    bool CanClick() const;
    void OnButtonClick();
    // Where flown coins land: the counter's coin.
    Node* TargetNode() const;

    Button* shopButton = nullptr;
    Text* coinText = nullptr;
    TweenPtr coinTextTween;

    // Opens something else than the shop (a test's recorder); empty opens the shop.
    std::function<void()> showShop;
    // Whether a swipe on the letter wheel is in progress; empty means none is.
    std::function<bool()> isSwipeInProgress;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowAmount(int coins);
    RoutineRunner::Id waitForData_ = 0;
    Button::HandlerId clickHandler_ = 0;
    SequencePtr pulse_;
};

}  // namespace lexiloop
