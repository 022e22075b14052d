#include "features/dailygift/DailyGiftRewardItem.h"

#include <string>

#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/utils/IntExtensionMethod.h"
#include "shell/rewards/SpriteReferences.h"

namespace lexiloop {

void DailyGiftRewardItem::Init(const InventoryData& data) {
    type = data.type;
    amount = data.amount;
    amountText->text = "x" + IntExtensionMethod::FormatWithComma(amount);
    iconImage->texture = SpriteReferences::Instance ? SpriteReferences::Instance->GetSprite(type).texture : TextureHandle{};
}

}  // namespace lexiloop
