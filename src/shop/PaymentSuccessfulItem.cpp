#include "shop/PaymentSuccessfulItem.h"

#include <string>

#include "platform/engine/Node.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "services/utils/IntExtensionMethod.h"
#include "shell/rewards/SpriteReferences.h"
#include "shop/ShopWidgets.h"

namespace lexiloop {

PaymentSuccessfulItem* PaymentSuccessfulItem::Create(Node& parent) {
    Node* node = parent.CreateChild("PaymentSuccessfulItem");
    node->AddComponent<RectTransform>()->sizeDelta = {190, 240};
    auto* item = node->AddComponent<PaymentSuccessfulItem>();
    item->iconImage = &ShopWidgets::Icon(*node, "Icon", Picture{}, {0, 30}, {150, 150});
    item->amountText = &ShopWidgets::Label(*node, "Amount", "", 54, {0, -85}, {190, 70}, true);
    return item;
}

void PaymentSuccessfulItem::Init(const InventoryData& data) {
    type = data.type;
    amount = data.amount;
    amountText->text = "x" + IntExtensionMethod::FormatWithComma(amount);
    const Picture picture = SpriteReferences::Instance ? SpriteReferences::Instance->GetSprite(type) : Picture{};
    iconImage->texture = picture.texture;
    iconImage->SetEnabled(static_cast<bool>(picture));
}

}  // namespace lexiloop
