#include "shop/OfferItem.h"

#include "platform/engine/Node.h"
#include "platform/store/IapButton.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "services/utils/IntExtensionMethod.h"
#include "shell/rewards/SpriteReferences.h"
#include "shop/PurchaseDelivery.h"
#include "shop/ShopSubItem.h"
#include "shop/ShopUI.h"
#include "shop/ShopWidgets.h"

namespace lexiloop {

namespace {
constexpr float SUB_ITEM_SPACING = 125;
const Color BUNDLE_CARD = Color::FromBytes(0xFF, 0xF4, 0xD6);
}  // namespace

OfferItem* OfferItem::Create(Node& parent, const std::string& productId, const std::string& title) {
    Image& card = ShopWidgets::Card(parent, "OfferItem", {0, 0}, {960, 280}, BUNDLE_CARD);
    Node& node = card.node();
    auto* item = node.AddComponent<OfferItem>();
    item->title = title;
    const Picture chest = SpriteReferences::Instance ? SpriteReferences::Instance->bundleSprite : Picture{};
    ShopWidgets::Icon(node, "Picture", chest, {-345, -30}, {180, 180});
    // In the card's corner above the chest, on the card alone, so the sticker stands out.
    const Picture tag = SpriteReferences::Instance ? SpriteReferences::Instance->saleTagSprite : Picture{};
    Image& saleTag = ShopWidgets::Icon(node, "SaleTag", tag, {-428, 96}, {84, 84});
    item->saleTag = &saleTag.node();
    ShopWidgets::Label(saleTag.node(), "Text", "SALE", 24, {0, 0}, {84, 84}, true, Color::White());
    item->titleText = &ShopWidgets::Label(node, "Title", title, 52, {-20, 95}, {520, 70}, true);
    const Picture coin = SpriteReferences::Instance ? SpriteReferences::Instance->coinSprite : Picture{};
    ShopWidgets::Icon(node, "CoinIcon", coin, {-190, 30}, {70, 70});
    item->coinAmountText = &ShopWidgets::Label(node, "CoinAmount", "", 56, {-40, 30}, {220, 70}, true);
    item->coinAmountText->alignment = TextAlign::Left;
    item->coinAmountText->rect().pivot = {0, 0.5f};
    item->coinAmountText->rect().anchoredPosition = {-145, 30};
    item->itemRoot = node.CreateChild("Items");
    // Under the coin line, from its coin on: the row of three ends well short of the price button.
    item->itemRoot->AddComponent<RectTransform>()->anchoredPosition = {-180, -70};
    item->priceText = &ShopWidgets::PriceButton(node, "BuyButton", {310, -30}, {280, 130});
    item->iapButton = item->priceText->node().parent()->AddComponent<IapButton>();
    item->iapButton->productId = productId;
    item->iapButton->BindTo(*item);
    return item;
}

void OfferItem::OnEnable() {
    Clear();
    const StoreProduct* product = iapButton->product();
    priceText->text = product ? product->price : "";
    titleText->text = title;
    if (!product) return;
    for (const StorePayout& payout : product->payouts) {
        if (payout.subtype == "Coin") {
            coinAmountText->text = "x" + IntExtensionMethod::FormatWithComma(static_cast<std::int64_t>(payout.quantity));
            continue;
        }
        ShopSubItem* view = ShopSubItem::Create(*itemRoot);
        view->node().SetLocalScale({1, 1, 1});
        view->node().rectTransform()->anchoredPosition = {SUB_ITEM_SPACING * static_cast<float>(subItems.size()), 0};
        view->Init(payout);
        subItems.push_back(view);
    }
}

// Runs from both OnEnable and OnDisable; emptying the list makes a second call do nothing and
// restarts the row at 0.
void OfferItem::Clear() {
    for (ShopSubItem* view : subItems)
        if (!view->node().isDestroyed()) view->node().Destroy();
    subItems.clear();
}

void OfferItem::OnPaymentSuccess(const PurchaseResult& purchase) {
    if (!PurchaseDelivery::Instance) return;
    ShopUI::ShowPaymentSuccess(PurchaseDelivery::Instance->Deliver(purchase.productId, purchase.transactionId));
}

void OfferItem::OnPaymentFail(const std::string& productId, PurchaseFailureReason reason) {
    ShopUI::ShowPaymentFail("PaymentFailOffer", reason);
}

}  // namespace lexiloop
