#include "shop/ShopItem.h"

#include <algorithm>
#include <string>

#include "platform/engine/Node.h"
#include "platform/store/IapButton.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "services/utils/IntExtensionMethod.h"
#include "services/utils/Utils.h"
#include "shell/rewards/SpriteReferences.h"
#include "shop/PurchaseDelivery.h"
#include "shop/ShopUI.h"
#include "shop/ShopWidgets.h"

namespace lexiloop {

namespace {

// Reads the leading whole number, so "20" and "20 more" both give 20. Text without one, such as an
// empty string, or a number too large for int makes stoi throw and gives 0, which OnEnable treats
// as no bonus.
int ParseWhole(const std::string& text) {
    try {
        return std::stoi(text);
    } catch (const std::exception&) {
        return 0;
    }
}

// With thousands separators, as the coin counter shows amounts.
std::string Quantity(double quantity) { return IntExtensionMethod::FormatWithComma(static_cast<std::int64_t>(quantity)); }

}  // namespace

ShopItem* ShopItem::Create(Node& parent, const std::string& productId, int picture) {
    Image& card = ShopWidgets::Card(parent, "ShopItem", {0, 0}, {960, 210});
    Node& node = card.node();
    auto* item = node.AddComponent<ShopItem>();
    Picture art;
    if (SpriteReferences::Instance && !SpriteReferences::Instance->coinPackSprites.empty()) {
        const auto& packs = SpriteReferences::Instance->coinPackSprites;
        art = packs[static_cast<std::size_t>(std::clamp(picture, 0, static_cast<int>(packs.size()) - 1))];
    }
    ShopWidgets::Icon(node, "Picture", art, {-355, -5}, {180, 180});
    item->amountText = &ShopWidgets::Label(node, "Amount", "", 72, {-60, 0}, {380, 100}, true);
    item->amountWithBonusText = &ShopWidgets::Label(node, "AmountWithBonus", "", 72, {-60, 28}, {380, 90}, true);
    item->bonusText = &ShopWidgets::Label(node, "Bonus", "", 44, {-60, -48}, {380, 60}, true, ShopWidgets::GOLD);
    // Its white word reads at 4.5:1.
    Image& tag = ShopWidgets::Card(node, "Tag", {-300, 92}, {300, 64}, Color::FromBytes(0xB8, 0x39, 0x2A));
    tag.cornerRadius = 32;
    tag.raycastTarget = false;
    item->tagText = &ShopWidgets::Label(tag.node(), "Text", "", 36, {0, 0}, {300, 64}, true, Color::White());
    item->priceText = &ShopWidgets::PriceButton(node, "BuyButton", {290, 0}, {300, 130});
    item->priceTextRT = &item->priceText->rect();
    item->iapButton = item->priceText->node().parent()->AddComponent<IapButton>();
    item->iapButton->productId = productId;
    item->iapButton->BindTo(*item);
    return item;
}

// Starts with one empty part, so parts[0] exists even for empty text. "20,HOT" gives "20" and
// "HOT"; a trailing comma adds an empty last part.
std::vector<std::string> ShopItem::SplitAtCommas(const std::string& text) {
    std::vector<std::string> parts(1);
    for (char c : text) {
        if (c == ',') parts.emplace_back();
        else parts.back() += c;
    }
    return parts;
}

InventoryData ShopItem::PayoutToInventoryData(const StorePayout& payout) {
    return PurchaseDelivery::PayoutToInventoryData(payout);
}

void ShopItem::OnEnable() {
    const StoreProduct* product = iapButton->product();
    const StorePayout* payout = product && !product->payouts.empty() ? &product->payouts.front() : nullptr;
    priceText->text = product ? product->price : "";
    const std::string amount = payout ? "x" + Quantity(payout->quantity) : "";
    amountText->text = amount;
    amountWithBonusText->text = amount;
    const std::vector<std::string> parts = SplitAtCommas(payout ? payout->data : "");
    bonus = ParseWhole(parts[0]);
    bonusText->text = std::to_string(bonus) + "% bonus";
    const bool tagged = parts.size() > 1;
    tagText->text = tagged ? parts[1] : "";
    // A tagged pack's price sits a little lower, under the tag's edge.
    const Vector2 top = priceTextRT->offsetMax();
    priceTextRT->SetOffsets(priceTextRT->offsetMin(), {top.x, tagged ? -8.0f : 0.0f});
    amountText->node().SetActive(bonus == 0);
    amountWithBonusText->node().SetActive(bonus > 0);
    bonusText->node().SetActive(bonus > 0);
    tagText->node().parent()->SetActive(tagged);
}

void ShopItem::OnPaymentSuccess(const PurchaseResult& purchase) {
    if (!PurchaseDelivery::Instance) return;
    // Deliver returns no commits for a transaction already paid, and ShowPaymentSuccess ignores an
    // empty list, so a repeated report opens no second popup.
    ShopUI::ShowPaymentSuccess(PurchaseDelivery::Instance->Deliver(purchase.productId, purchase.transactionId));
}

void ShopItem::OnPaymentFail(const std::string& productId, PurchaseFailureReason reason) {
    ShopUI::ShowPaymentFail("PaymentFailShopItem", reason);
}

}  // namespace lexiloop
