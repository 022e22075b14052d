/*
 * Lays out the shop from two fixed product lists and decides when it may open and what follows a
 * purchase. Awake builds a card for each listed pack and bundle, stepping downwards; the back
 * button is connected between begin-show and begin-hide. The static functions reach the popups
 * through PopupManager, so purchase code can report a result without holding a ShopUI, and they do
 * nothing visible when the manager or the popup is absent.
 */
#include "shop/ShopUI.h"

#include "platform/engine/Node.h"
#include "platform/store/IapButton.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "services/analytics/LogManager.h"
#include "services/cloud/FirebaseAuthManager.h"
#include "shell/popups/PopupManager.h"
#include "shell/rewards/SpriteReferences.h"
#include "shop/AdMobManager.h"
#include "shop/OfferItem.h"
#include "shop/RewardedAdPopup.h"
#include "shop/PaymentFailUI.h"
#include "shop/PaymentSuccessfulUI.h"
#include "shop/ShopItem.h"
#include "shop/ShopWidgets.h"

namespace lexiloop {

namespace {
// Centre heights inside the 1080 by 1920 content, with up positive. Four packs land at 580, 350,
// 120 and -110, two bundles at -440 and -740. A longer pack list would run into the bundles unless
// these values change too.
constexpr float PACK_TOP = 580;
constexpr float PACK_STEP = 230;
constexpr float BUNDLE_TOP = -440;
constexpr float BUNDLE_STEP = 300;
}  // namespace

// The order matters beyond layout: Awake numbers the packs from 0 as it walks the list, and that
// number picks the sprite.
const std::vector<std::string>& ShopUI::CoinPackIds() {
    static const std::vector<std::string> ids = {"coins_500", "coins_1500", "coins_4000", "coins_10000"};
    return ids;
}

const std::vector<std::pair<std::string, std::string>>& ShopUI::BundleIdsAndTitles() {
    static const std::vector<std::pair<std::string, std::string>> bundles = {
        {"bundle_starter", "STARTER BUNDLE"},
        {"bundle_mega", "MEGA BUNDLE"},
    };
    return bundles;
}

void ShopUI::Awake() {
    Popup::Awake();
    Node* backdrop = node().CreateChild("Background");
    auto* face = backdrop->AddComponent<Image>();
    face->shape = Image::Shape::Rect;
    face->color = Color::FromBytes(0x5B, 0x3F, 0x9E);
    // The background fills the popup's whole area, while the content below keeps a fixed size, so
    // a screen of another shape shows no gap at the edges.
    backdrop->rectTransform()->Stretch();
    Node* content = node().CreateChild("Content");
    content->AddComponent<RectTransform>()->sizeDelta = {1080, 1920};
    Text& title = ShopWidgets::Label(*content, "Title", "SHOP", 96, {0, 810}, {600, 130}, true, Color::White());
    title.shadowColor = Color::Black().WithAlpha(0.3f);
    backButton = &ShopWidgets::CloseButton(*content, {440, 810});
    ShopWidgets::Label(*content, "CoinsHeading", "COINS", 44, {-370, 718}, {300, 60}, true,
                       Color::White().WithAlpha(0.85f));
    float y = PACK_TOP;
    int picture = 0;
    for (const std::string& id : CoinPackIds()) {
        ShopItem* item = ShopItem::Create(*content, id, picture++);
        item->node().rectTransform()->anchoredPosition = {0, y};
        shopItems.push_back(item);
        y -= PACK_STEP;
    }
    // Puts the heading at -255, just under the last pack, whose 210-high card at -110 ends at
    // -215.
    ShopWidgets::Label(*content, "BundlesHeading", "BUNDLES", 44, {-350, BUNDLE_TOP + 185}, {340, 60}, true,
                       Color::White().WithAlpha(0.85f));
    y = BUNDLE_TOP;
    for (const auto& [id, name] : BundleIdsAndTitles()) {
        OfferItem* item = OfferItem::Create(*content, id, name);
        item->node().rectTransform()->anchoredPosition = {0, y};
        offerItems.push_back(item);
        y -= BUNDLE_STEP;
    }
}

bool ShopUI::CanOpen() const { return CanOpenStore(); }

// A missing FirebaseAuthManager counts as online, but a missing store service counts as not ready,
// since nothing could be bought without it.
bool ShopUI::CanOpenStore() {
    const bool online = !FirebaseAuthManager::Instance || FirebaseAuthManager::Instance->IsOnline();
    return IapButton::service && IapButton::service->IsInitialized() && online;
}

void ShopUI::OnPopupBeginShow() {
    Popup::OnPopupBeginShow();
    backButton->AddListener([this] { OnBackButtonClick(); });
}

void ShopUI::OnPopupBeginHide() {
    Popup::OnPopupBeginHide();
    backButton->RemoveAllListeners();
}

// The ad offer follows the shop only when an ad is ready at this moment; otherwise the player
// simply leaves.
void ShopUI::OnBackButtonClick() {
    PopupManager* popups = PopupManager::Instance;
    if (!popups) return;
    popups->AnimateHidePopup(*this, [] {});
    if (AdMobManager::Instance && AdMobManager::Instance->IsRewardedAdAvailable() && popups->rewardedAdPopup)
        popups->AnimateShowPopup(*popups->rewardedAdPopup, [] {});
}

void ShopUI::Open() {
    PopupManager* popups = PopupManager::Instance;
    if (popups && popups->shopUI) popups->AnimateShowPopup(*popups->shopUI, [] {});
}

// Takes the commits by value so they can be moved into the popup. An empty list leaves the shop as
// it is, because there is nothing new to show.
void ShopUI::ShowPaymentSuccess(std::vector<std::shared_ptr<InventoryCommit>> commits) {
    PopupManager* popups = PopupManager::Instance;
    if (commits.empty() || !popups || !popups->paymentSuccessfulUI) return;
    // A purchase can also be delivered while the shop is closed, such as one found pending at
    // start, so it is hidden only if visible.
    if (popups->shopUI && popups->IsPopupVisible(*popups->shopUI)) popups->AnimateHidePopup(*popups->shopUI, [] {});
    // Filled before the show begins, so the popup has its commits when it appears.
    popups->paymentSuccessfulUI->Init(std::move(commits));
    popups->AnimateShowPopup(*popups->paymentSuccessfulUI, [] {});
}

void ShopUI::ShowPaymentFail(const std::string& eventName, PurchaseFailureReason reason) {
    // Logged ahead of the cancel check, so cancelled purchases are counted in analytics too.
    if (LogManager::Instance) LogManager::Instance->Log(eventName, LogParameter("Error", ToString(reason)));
    // A player who cancelled knows; only a purchase that went wrong is worth a message.
    if (reason == PurchaseFailureReason::UserCancelled) return;
    PopupManager* popups = PopupManager::Instance;
    if (!popups || !popups->paymentFailUI) return;
    popups->paymentFailUI->SetFailureReason(reason);
    popups->AnimateShowPopup(*popups->paymentFailUI, [] {});
}

}  // namespace lexiloop
