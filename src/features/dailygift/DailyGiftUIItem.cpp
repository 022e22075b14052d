/*
 * Finds the picture and button on its own node, then lets Init arm the button for one pick.
 */
#include "features/dailygift/DailyGiftUIItem.h"

#include "platform/engine/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace lexiloop {

void DailyGiftUIItem::Awake() {
    giftboxImage = node().GetComponent<Image>();
    button = node().GetComponent<Button>();
}

void DailyGiftUIItem::Init(std::function<void(DailyGiftUIItem&)> onClick) {
    button->interactable = true;
    // Init runs at every show; without this, old callbacks would pile up.
    button->RemoveAllListeners();
    button->AddListener([this, onClick = std::move(onClick)] {
        button->interactable = false;
        onClick(*this);
    });
}

}  // namespace lexiloop
