#include "shop/OfferPayoutItem.h"

#include <string>

#include "platform/engine/Node.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "services/utils/IntExtensionMethod.h"
#include "shell/rewards/SpriteReferences.h"
#include "shop/PurchaseDelivery.h"
#include "shop/ShopWidgets.h"

namespace lexiloop {

SpecialOfferItem* SpecialOfferItem::Create(Node& parent) {
    Node* node = parent.CreateChild("SpecialOfferItem");
    node->AddComponent<RectTransform>()->sizeDelta = {180, 220};
    auto* item = node->AddComponent<SpecialOfferItem>();
    const SpriteReferences* sprites = SpriteReferences::Instance;
    // Takes the sprite as a member pointer, so the test for missing SpriteReferences stands in one
    // place.
    auto picture = [&](const char* name, Picture SpriteReferences::*field) {
        return &ShopWidgets::Icon(*node, name, sprites ? sprites->*field : Picture{}, {0, 30}, {140, 140});
    };
    item->coinImage = picture("Coin", &SpriteReferences::coinSprite);
    item->hintImage = picture("Hint", &SpriteReferences::shopHint);
    item->multipleHintImage = picture("MultipleHint", &SpriteReferences::shopMulti);
    item->dartImage = picture("Dart", &SpriteReferences::shopDart);
    item->amountText = &ShopWidgets::Label(*node, "Amount", "", 50, {0, -75}, {180, 64}, true);
    return item;
}

void SpecialOfferItem::Init(const StorePayout& payout) {
    amountText->text = "x" + IntExtensionMethod::FormatWithComma(static_cast<std::int64_t>(payout.quantity));
    const InventoryType type = PurchaseDelivery::PayoutToInventoryData(payout).type;
    coinImage->node().SetActive(type == InventoryType::Coin);
    hintImage->node().SetActive(type == InventoryType::Hint);
    multipleHintImage->node().SetActive(type == InventoryType::MultipleHint);
    dartImage->node().SetActive(type == InventoryType::Dart);
}

}  // namespace lexiloop
