#include "shell/rewards/WisdomView.h"

#include "core/data/DataManager.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "services/utils/IntExtensionMethod.h"
#include "shell/rewards/SpriteReferences.h"

namespace lexiloop {

namespace {

int DisplayedWisdom() {
    return DataManager::Instance ? DataManager::Instance->GetInventoryValue(InventoryType::Wisdom) : 0;
}

}  // namespace

WisdomView* WisdomView::Create(Node& parent) {
    Node* node = parent.CreateChild("WisdomView");
    node->AddComponent<RectTransform>()->sizeDelta = {300, 90};
    // The wisdom picture beside the amount says what the number counts.
    auto* icon = node->CreateChild("Icon")->AddComponent<Image>();
    icon->rect().SetAnchors({0, 0.5f}, {0, 0.5f});
    icon->rect().anchoredPosition = {45, 0};
    icon->rect().sizeDelta = {80, 80};
    icon->raycastTarget = false;
    icon->preserveAspect = true;
    const Picture wisdom = SpriteReferences::Instance ? SpriteReferences::Instance->wisdomSprite : Picture{};
    icon->texture = wisdom.texture;
    icon->SetEnabled(static_cast<bool>(wisdom));
    auto* text = node->CreateChild("Amount")->AddComponent<Text>();
    // Read from the picture outwards, so a small amount stays beside the owl.
    text->rect().Stretch({wisdom ? 100.0f : 0.0f, 0}, {0, 0});
    text->alignment = wisdom ? TextAlign::Left : TextAlign::Center;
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
