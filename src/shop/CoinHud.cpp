#include "shop/CoinHud.h"

#include <string>

#include "core/data/DataManager.h"
#include "core/flow/GameStateManager.h"
#include "platform/Log.h"
#include "platform/engine/Engine.h"
#include "platform/ui/ChipFit.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "play/PlayWidgets.h"
#include "services/analytics/LogManager.h"
#include "services/utils/IntExtensionMethod.h"
#include "shell/popups/PopupManager.h"
#include "shell/rewards/SpriteReferences.h"
#include "shell/rewards/TweenManager.h"
#include "shop/ShopUI.h"

namespace lexiloop {

namespace {

bool DataReady() { return DataManager::Instance && DataManager::Instance->IsReady(); }

// The chip keeps its right edge and grows to the left with the figure; past the widest that
// leaves the title clear, the figure's font shrinks instead (two billion coins still fit).
// The figure keeps clear of the coin on its left and of the chip's round end on its right.
constexpr float TEXT_FROM = 115;
constexpr float TEXT_MARGIN = 45;
constexpr ChipFit FIT{/*padding*/ TEXT_FROM + TEXT_MARGIN, /*minWidth*/ CoinHud::MIN_WIDTH, /*maxWidth*/ 400,
                      /*fontSize*/ 60};

}  // namespace

CoinHud* CoinHud::Create(Node& parent) {
    Node* node = parent.CreateChild("CoinHud");
    auto* rect = node->AddComponent<RectTransform>();
    rect->sizeDelta = {MIN_WIDTH, 110};
    rect->pivot = {1, 0.5f};
    auto* plate = node->AddComponent<Image>();
    plate->shape = Image::Shape::RoundedRect;
    plate->cornerRadius = 55;
    // Deep enough behind the white figure over the palest sky.
    plate->color = Color::FromBytes(0x1C, 0x14, 0x33, 0xC8);
    node->AddComponent<Button>()->targetGraphic = plate;
    auto* icon = node->CreateChild("Icon")->AddComponent<Image>();
    icon->rect().SetAnchors({0, 0.5f}, {0, 0.5f});
    icon->rect().anchoredPosition = {55, 0};
    icon->rect().sizeDelta = {96, 96};
    icon->raycastTarget = false;
    icon->preserveAspect = true;
    const Picture coin = SpriteReferences::Instance ? SpriteReferences::Instance->coinSprite : Picture{};
    icon->texture = coin.texture;
    icon->SetEnabled(static_cast<bool>(coin));
    auto* text = node->CreateChild("Amount")->AddComponent<Text>();
    text->rect().Stretch({TEXT_FROM, 0}, {TEXT_MARGIN, 0});
    text->fontSize = 60;
    text->fontStyle = FontStyle::Bold;
    text->wrap = false;
    // The game's lettering for white figures: the deep edge and soft drop of every white label.
    text->halo.color = PlayWidgets::HALO;
    text->shadowColor = PlayWidgets::SHADOW;
    return node->AddComponent<CoinHud>();
}

void CoinHud::Awake() {
    shopButton = node().GetComponent<Button>();
    coinText = node().Find("Amount")->GetComponent<Text>();
}

void CoinHud::OnEnable() {
    coinText->text.clear();
    // Coins fly to the counter on screen now, onto its coin.
    if (TweenManager::Instance) TweenManager::Instance->PushTarget(TweenTarget::CoinTarget, TargetNode());
    // Shown before the saved game has loaded, the counter fills in once it has.
    waitForData_ = engine().routines().Start(&node(), [this]() -> Routine {
        co_await WaitUntil(DataReady);
        ShowAmount(DataManager::Instance->GetInventoryValue(InventoryType::Coin));
        DataManager::Instance->ListenInventoryChange(this);
        clickHandler_ = shopButton->AddListener([this] { OnButtonClick(); });
    });
}

void CoinHud::OnDisable() {
    // Off screen, its place must not draw coins; the counter shown before it takes over.
    if (TweenManager::Instance) TweenManager::Instance->RemoveTarget(TweenTarget::CoinTarget, TargetNode());
    engine().routines().Stop(waitForData_);
    if (clickHandler_) shopButton->RemoveListener(clickHandler_);
    clickHandler_ = 0;
    if (DataReady()) DataManager::Instance->UnlistenInventoryChange(this);
}

Node* CoinHud::TargetNode() const {
    Node* icon = node().Find("Icon");
    return icon ? icon : &node();
}

void CoinHud::InventoryChanged(InventoryType type, int oldValue, int newValue) {
    if (type != InventoryType::Coin) return;
    if (coinTextTween) coinTextTween->Kill();
    TweenRunner& tweens = engine().tweens();
    if (newValue > oldValue) {
        if (pulse_) pulse_->Kill();
        Node* button = &shopButton->node();
        pulse_ = tweens.Sequence();
        pulse_->Append(tweens.Scale(button, 1.05f, 0.05f)->SetEase(Ease::OutBack));
        pulse_->Append(tweens.Scale(button, 1.025f, 0.1f));
        pulse_->Append(tweens.Scale(button, 1.05f, 0.1f));
        pulse_->Append(tweens.Scale(button, 1.025f, 0.1f));
        pulse_->Append(tweens.Scale(button, 1.05f, 0.1f));
        pulse_->Append(tweens.Scale(button, 1.0f, 0.05f));
    }
    // Counted as a fraction of the way, so large amounts (beyond a float's whole numbers) end exact.
    auto done = std::make_shared<float>(0.0f);
    coinTextTween = tweens.Float([done] { return *done; },
                                 [this, done, oldValue, newValue](float t) {
                                     *done = t;
                                     ShowAmount(CountStep(oldValue, newValue, t));
                                 },
                                 1.0f, COUNT_SECONDS, &node());
    coinTextTween->OnComplete([this] { coinTextTween.reset(); });
}

void CoinHud::ShowAmount(int coins) {
    coinText->text = IntExtensionMethod::FormatWithComma(coins);
    FIT.Apply(*coinText, *node().rectTransform(), engine().textMetrics());
}

bool CoinHud::CanClick() const {
    const GameState state = GameStateManager::Instance ? GameStateManager::Instance->GetState() : GameState::None;
    if (state == GameState::None || state == GameState::Init || state == GameState::Complete) return false;
    if (PopupManager::Instance && PopupManager::Instance->IsAnyPopupVisible()) return false;
    return !(isSwipeInProgress && isSwipeInProgress());
}

void CoinHud::OnButtonClick() {
    if (!CanClick()) return;
    if (LogManager::Instance) LogManager::Instance->Log("CoinHudButtonClicked");
    if (showShop) showShop();
    else ShopUI::Open();
}

}  // namespace lexiloop
