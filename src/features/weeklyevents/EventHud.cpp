/*
 * Builds the counter chip and keeps its number in step with the inventory. Enabling it registers
 * the icon as a flight target and starts a routine that waits for the player data before it shows
 * the amount, subscribes and wires the button; disabling takes this down again. Inventory changes
 * then drive a count tween, and a tap has to pass CanClick before the event's popup is asked for.
 */
#include "features/weeklyevents/EventHud.h"

#include <cmath>
#include <memory>
#include <string>

#include "core/data/DataManager.h"
#include "core/flow/GameStateManager.h"
#include "features/weeklyevents/WeeklyEventManager.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "services/analytics/LogManager.h"
#include "shell/popups/PopupManager.h"
#include "shell/rewards/SpriteReferences.h"
#include "shell/rewards/TweenManager.h"

namespace lexiloop {

namespace {
bool DataReady() { return DataManager::Instance && DataManager::Instance->IsReady(); }
}  // namespace

Node& EventHud::MakeNode(Node& parent, const char* name, QuestType iconOf) {
    Node* node = parent.CreateChild(name);
    // Upright, to fit beside the wheel: the piece over its count.
    node->AddComponent<RectTransform>()->sizeDelta = {130, 170};
    auto* plate = node->AddComponent<Image>();
    plate->shape = Image::Shape::RoundedRect;
    plate->cornerRadius = 40;
    // Light like the booster buttons beside it, so the piece and its count read on any picture.
    plate->color = Color::FromBytes(0xFF, 0xFF, 0xFF, 0xE6);
    node->AddComponent<Button>()->targetGraphic = plate;
    auto* icon = node->CreateChild("Icon")->AddComponent<Image>();
    icon->rect().SetAnchors({0.5f, 1}, {0.5f, 1});
    icon->rect().anchoredPosition = {0, -52};
    icon->rect().sizeDelta = {88, 88};
    icon->raycastTarget = false;
    icon->preserveAspect = true;
    const Picture picture = SpriteReferences::Instance ? SpriteReferences::Instance->GetQuestSprite(iconOf) : Picture{};
    icon->texture = picture.texture;
    // Without SpriteReferences the empty Picture turns the image off, but the node stays, so
    // Icon() still finds it.
    icon->SetEnabled(static_cast<bool>(picture));
    auto* text = node->CreateChild("Amount")->AddComponent<Text>();
    text->rect().SetAnchors({0, 0}, {1, 0});
    // The anchors span the chip's width, so -12 is relative to it: 130 - 12 = 118 wide, 64 high.
    text->rect().sizeDelta = {-12, 64};
    text->rect().anchoredPosition = {0, 40};
    text->fontSize = 50;
    text->fontStyle = FontStyle::Bold;
    text->color = Color::FromBytes(0x3A, 0x2E, 0x4F);
    text->wrap = false;
    return *node;
}

void EventHud::Awake() {
    button = node().GetComponent<Button>();
    // Relies on the "Amount" child and the button that MakeNode puts on the node.
    amountText = node().Find("Amount")->GetComponent<Text>();
}

Node* EventHud::Icon() const {
    Node* icon = node().Find("Icon");
    return icon ? icon : &node();
}

void EventHud::OnEnable() {
    amountText->text.clear();
    if (TweenManager::Instance) TweenManager::Instance->PushTarget(target_, Icon());
    // The counter can be shown before the player data is ready, so reading the amount, subscribing
    // and accepting taps all wait for it.
    waitForData_ = engine().routines().Start(&node(), [this]() -> Routine {
        co_await WaitUntil(DataReady);
        amountText->text = std::to_string(DataManager::Instance->GetInventoryValue(currency_));
        DataManager::Instance->ListenInventoryChange(this);
        clickHandler_ = button->AddListener([this] { OnButtonClick(); });
    });
}

void EventHud::OnDisable() {
    if (TweenManager::Instance) TweenManager::Instance->RemoveTarget(target_, Icon());
    // Stops a routine that is still waiting, which would otherwise subscribe a hidden counter once
    // the data arrives.
    engine().routines().Stop(waitForData_);
    // Zero means no handler was added, as when the counter is hidden before the data was ready.
    if (clickHandler_) button->RemoveListener(clickHandler_);
    clickHandler_ = 0;
    if (amountTextTween) amountTextTween->Kill();
    if (DataReady()) DataManager::Instance->UnlistenInventoryChange(this);
}

void EventHud::InventoryChanged(InventoryType type, int oldValue, int newValue) {
    if (type != currency_) return;
    // A count still running is dropped, and the new one starts from its own oldValue, not from the
    // number on screen.
    if (amountTextTween) amountTextTween->Kill();
    TweenRunner& tweens = engine().tweens();
    // Only a gain bumps the chip; a loss, such as the reset at a new event's start, just counts
    // down.
    if (newValue > oldValue) {
        if (bump_) bump_->Kill();
        bump_ = tweens.Sequence();
        bump_->Append(tweens.Scale(&node(), 1.05f, 0.05f)->SetEase(Ease::OutBack));
        bump_->Append(tweens.Scale(&node(), 1.0f, 0.1f));
    }
    // Both tween callbacks hold this value, so it outlives the call that created it.
    auto value = std::make_shared<float>(static_cast<float>(oldValue));
    amountText->text = std::to_string(oldValue);
    amountTextTween = tweens.Float([value] { return *value; },
                                   [this, value](float v) {
                                       *value = v;
                                       // Rounding up means that counting from 3 to 5 shows 4 as
                                       // soon as the value passes 3.
                                       amountText->text = std::to_string(static_cast<int>(std::ceil(v)));
                                   },
                                   static_cast<float>(newValue), COUNT_SECONDS, &node());
    // Writes the exact final number and drops the handle, so later changes find no finished tween
    // to kill.
    amountTextTween->OnComplete([this, newValue] {
        amountText->text = std::to_string(newValue);
        amountTextTween.reset();
    });
}

bool EventHud::CanClick() const {
    // A missing state manager reads as None, which refuses the tap.
    const GameState state = GameStateManager::Instance ? GameStateManager::Instance->GetState() : GameState::None;
    if (state == GameState::None || state == GameState::Init || state == GameState::Complete) return false;
    if (PopupManager::Instance && PopupManager::Instance->IsAnyPopupVisible()) return false;
    return !(isSwipeInProgress && isSwipeInProgress());
}

void EventHud::OnButtonClick() {
    if (!CanClick()) return;
    if (LogManager::Instance) LogManager::Instance->Log(clickEvent_);
    if (WeeklyEventManager::Instance) WeeklyEventManager::Instance->ShowEventPopup(eventType_);
}

}  // namespace lexiloop
