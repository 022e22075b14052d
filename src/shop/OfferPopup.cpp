#include "shop/OfferPopup.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/store/IapButton.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "services/analytics/LogManager.h"
#include "services/utils/Utils.h"
#include "shell/popups/DialogPanel.h"
#include "shell/popups/PopupManager.h"
#include "shell/rewards/SpriteReferences.h"
#include "shop/PurchaseDelivery.h"
#include "shop/ShopItem.h"
#include "shop/ShopUI.h"
#include "shop/ShopWidgets.h"
#include "shop/OfferPayoutItem.h"
#include "shop/OfferManager.h"

namespace lexiloop {

namespace {

constexpr float ITEM_SPACING = 190;
// The title keeps to one line between the sale tag's corner and the close button, above the chest.
constexpr float TITLE_FONT = 68;
constexpr Vector2 TITLE_AT{0, 495};
constexpr Vector2 TITLE_SIZE{580, 90};
constexpr float TIME_FONT = 44;
constexpr Vector2 TIME_SIZE{800, 70};
// The longest countdown an offer shows (it lasts three days): the line's font is the one that
// fits it, so the countdown keeps to one line and one size as it runs down.
const char* const LONGEST_TIME = "LIMITED: 2 days 23 hrs 59 mins 59 secs";

// The font at which `text` fits `width` on one line, `largest` at most.
float FontToFit(Text& text, const std::string& sample, float largest, float width) {
    const std::string shown = text.text;
    text.fontSize = largest;
    text.text = sample;
    const float needed = text.PreferredWidth(text.engine().textMetrics());
    text.text = shown;
    return needed > width ? largest * width / needed : largest;
}

// Looks up the active offer afresh on each call, so the text follows the manager's state and not a
// time stored here.
std::string ActiveOfferTime() {
    SpecialOfferManager* offers = SpecialOfferManager::Instance;
    if (!offers) return {};
    return "LIMITED: " + Utils::TimeSpanToPrettyDetailedLong(offers->GetRemainingTime(offers->GetActiveOfferProductId()));
}

}  // namespace

void SpecialOfferPopup::Awake() {
    Popup::Awake();
    Node& panel = DialogPanel::Build(node(), 1180);
    titleText = &DialogPanel::AddText(panel, "", TITLE_FONT, TITLE_AT, TITLE_SIZE, true);
    titleText->wrap = false;
    const Picture tag = SpriteReferences::Instance ? SpriteReferences::Instance->saleTagSprite : Picture{};
    Image& sale = ShopWidgets::Icon(panel, "SaleTag", tag, {-330, 330}, {210, 210});
    percentageText = &ShopWidgets::Label(sale.node(), "Percentage", "", 54, {0, 12}, {200, 80}, true, Color::White());
    ShopWidgets::Label(sale.node(), "Off", "OFF", 34, {0, -40}, {200, 50}, true, Color::White());
    const Picture chest = SpriteReferences::Instance ? SpriteReferences::Instance->bundleSprite : Picture{};
    ShopWidgets::Icon(panel, "Picture", chest, {60, 300}, {300, 300});
    timeText = &DialogPanel::AddText(panel, "", TIME_FONT, {0, 110}, TIME_SIZE, true);
    timeText->wrap = false;
    // Deep enough to read at 4.5:1 on the panel.
    timeText->color = Color::FromBytes(0xB8, 0x39, 0x2A);
    itemRoot = panel.CreateChild("Items");
    itemRoot->AddComponent<RectTransform>()->anchoredPosition = {0, -90};
    priceText = &ShopWidgets::PriceButton(panel, "BuyButton", {0, -430}, {460, 150});
    iapButton = priceText->node().parent()->AddComponent<IapButton>();
    iapButton->BindTo(*this);
    // Inside the panel's corner, so it stands on the panel alone.
    backButton = &ShopWidgets::CloseButton(panel, {360, 510});
}

void SpecialOfferPopup::Init(const std::string& productId) {
    Clear();
    StopTimer();
    iapButton->productId = productId;
    const StoreProduct* product = iapButton->product();
    const std::vector<std::string> parts =
        ShopItem::SplitAtCommas(product && !product->payouts.empty() ? product->payouts.front().data : "");
    titleText->text = parts[0];
    titleText->fontSize = FontToFit(*titleText, parts[0], TITLE_FONT, TITLE_SIZE.x);
    timeText->fontSize = FontToFit(*timeText, LONGEST_TIME, TIME_FONT, TIME_SIZE.x);
    percentageText->text = parts.size() > 1 ? std::to_string(std::atoi(parts[1].c_str())) + "%" : "";
    priceText->text = product ? product->price : "";
    if (product) {
        const float left = -ITEM_SPACING * static_cast<float>(product->payouts.size() - 1) / 2;
        for (const StorePayout& payout : product->payouts) {
            SpecialOfferItem* item = SpecialOfferItem::Create(*itemRoot);
            item->node().SetLocalScale(1);
            item->node().rectTransform()->anchoredPosition = {left + ITEM_SPACING * static_cast<float>(items.size()), 0};
            item->Init(payout);
            items.push_back(item);
        }
    }
    timeText->text = ActiveOfferTime();
}

// Init calls this first, so a popup filled for a second product does not keep the views of the
// first; the emptied list also restarts the row index at 0.
void SpecialOfferPopup::Clear() {
    for (SpecialOfferItem* item : items)
        if (!item->node().isDestroyed()) item->node().Destroy();
    items.clear();
}

void SpecialOfferPopup::OnPopupBeginShow() {
    Popup::OnPopupBeginShow();
    // Paired with RemoveAllListeners in OnPopupBeginHide; without that, a popup shown again would
    // run the handler twice per click.
    backButton->AddListener([this] { OnClaimButtonClick(); });
}

void SpecialOfferPopup::OnPopupShown() {
    Popup::OnPopupShown();
    // Ends a routine left from an earlier showing, so that two never write timeText side by side.
    StopTimer();
    timer_ = engine().routines().Start(&node(), [this]() -> Routine {
        SpecialOfferManager* offers = SpecialOfferManager::Instance;
        while (offers && offers->IsAnyOfferActive()) {
            if (offers->GetRemainingTime(offers->GetActiveOfferProductId()) <= TimeSpan::Zero()) break;
            timeText->text = ActiveOfferTime();
            // Looking about five times a second keeps the shown time from lagging a change of
            // second by much more than 0.2 s.
            co_await WaitSeconds(TIMER_INTERVAL);
        }
        timeText->text.clear();
    });
}

void SpecialOfferPopup::OnPopupBeginHide() {
    Popup::OnPopupBeginHide();
    backButton->RemoveAllListeners();
}

void SpecialOfferPopup::OnDisable() {
    StopTimer();
    // The popup has gone; its views go with the next Init.
}

// An id of 0 means no routine. Resetting it lets Init, OnPopupShown and OnDisable each call this
// without knowing whether one was started.
void SpecialOfferPopup::StopTimer() {
    if (timer_) engine().routines().Stop(timer_);
    timer_ = 0;
}

void SpecialOfferPopup::OnClaimButtonClick() {
    if (PopupManager::Instance) PopupManager::Instance->AnimateHidePopup(*this, [] {});
}

void SpecialOfferPopup::OnPaymentSuccess(const PurchaseResult& purchase) {
    if (!PurchaseDelivery::Instance) return;
    // The delivery ends the offer with the payouts, in the one save.
    auto commits = PurchaseDelivery::Instance->Deliver(purchase.productId, purchase.transactionId);
    // The result may come in when the popup is no longer on screen, so it is hidden only if still
    // visible.
    if (PopupManager::Instance && PopupManager::Instance->IsPopupVisible(*this))
        PopupManager::Instance->AnimateHidePopup(*this, [] {});
    ShopUI::ShowPaymentSuccess(std::move(commits));
}

void SpecialOfferPopup::OnPaymentFail(const std::string& productId, PurchaseFailureReason reason) {
    ShopUI::ShowPaymentFail("PaymentFailSpecialOffer", reason);
}

}  // namespace lexiloop
