#include "shop/ShopSubItem.h"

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

ShopSubItem* ShopSubItem::Create(Node& parent) {
    Node* node = parent.CreateChild("ShopSubItem");
    node->AddComponent<RectTransform>()->sizeDelta = {120, 150};
    auto* item = node->AddComponent<ShopSubItem>();
    item->iconImage = &ShopWidgets::Icon(*node, "Icon", Picture{}, {0, 22}, {96, 96});
    item->amountText = &ShopWidgets::Label(*node, "Amount", "", 40, {0, -50}, {120, 50}, true);
    return item;
}

void ShopSubItem::Init(const StorePayout& payout) {
    const InventoryType type = PurchaseDelivery::PayoutToInventoryData(payout).type;
    Picture picture;
    if (SpriteReferences::Instance) picture = SpriteReferences::Instance->GetShopItemSprite(type);
    iconImage->texture = picture.texture;
    iconImage->SetEnabled(static_cast<bool>(picture));
    amountText->text = "x" + IntExtensionMethod::FormatWithComma(static_cast<std::int64_t>(payout.quantity));
}

}  // namespace lexiloop
