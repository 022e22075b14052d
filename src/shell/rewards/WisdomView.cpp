#include "shell/rewards/WisdomView.h"

#include "core/data/DataManager.h"
#include "platform/engine/Engine.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "services/utils/IntExtensionMethod.h"

namespace lexiloop {

namespace {

int DisplayedWisdom() {
    return DataManager::Instance ? DataManager::Instance->GetInventoryValue(InventoryType::Wisdom) : 0;
}

}  // namespace

WisdomView* WisdomView::Create(Node& parent) {
    Node* node = parent.CreateChild("WisdomView");
    node->AddComponent<RectTransform>()->sizeDelta = {360, 90};
    auto* text = node->CreateChild("Amount")->AddComponent<Text>();
    text->rect().Stretch();
    text->fontSize = 64;
    text->fontStyle = FontStyle::Bold;
    text->wrap = false;
    return node->AddComponent<WisdomView>();
}

void WisdomView::Awake() {
    amountText = node().Find("Amount")->GetComponent<Text>();
}

void WisdomView::OnEnable() {
    if (DataManager::Instance) DataManager::Instance->ListenInventoryChange(this);
}

void WisdomView::OnDisable() {
    if (DataManager::Instance) DataManager::Instance->UnlistenInventoryChange(this);
}

void WisdomView::Show(int amount) {
    amountSet = amount;
    amountText->text = IntExtensionMethod::FormatWithComma(amount);
}

void WisdomView::Refresh() {
    Show(DisplayedWisdom());
}

TweenPtr WisdomView::AnimateIncrease(float duration) {
    if (countUp_) countUp_->Kill();
    auto value = std::make_shared<float>(static_cast<float>(amountSet));
    countUp_ = engine().tweens().Float([value] { return *value; },
                                       [this, value](float v) {
                                           *value = v;
                                           Show(static_cast<int>(v));
                                       },
                                       static_cast<float>(DisplayedWisdom()), duration, &node());
    return countUp_;
}

void WisdomView::InventoryChanged(InventoryType type, int, int) {
    if (type != InventoryType::Wisdom || blockInventoryListener) return;
    AnimateIncrease(0.3f);
}

}  // namespace lexiloop
