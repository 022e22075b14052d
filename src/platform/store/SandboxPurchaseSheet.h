#pragma once

#include "platform/engine/Behaviour.h"

namespace lexiloop {

class Button;
class Node;
class Text;
struct StoreProduct;

// The sandbox store's confirmation sheet: its own canvas over the whole game (popups included)
// with the product, its price, Buy and Cancel. The store opens and closes it; the node owns it.
class SandboxPurchaseSheet : public Behaviour {
public:
    static constexpr const char* NOTICE = "Test purchase \xE2\x80\x94 no money is taken";

    static SandboxPurchaseSheet* Open(Node& sceneRoot, const StoreProduct& product);

    // Buy was pressed: the buttons go and the sheet waits for the store.
    void ShowProcessing();
    bool processing() const { return processing_; }

    Button* buyButton = nullptr;
    Button* cancelButton = nullptr;
    Text* titleText = nullptr;
    Text* priceText = nullptr;
    Text* statusText = nullptr;

private:
    bool processing_ = false;
};

}  // namespace lexiloop
