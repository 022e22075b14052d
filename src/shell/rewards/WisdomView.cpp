/*
 * Draws a number, with a picture beside it when one is available, and keeps it in step with the
 * stored wisdom. Refresh jumps straight to the stored amount, while an inventory change starts a
 * tween from the amount last shown. Both go through Show, which records the figure, writes it and
 * then refits the parent chip, so the next count starts from what is on screen.
 */
#include "shell/rewards/WisdomView.h"

#include "core/data/DataManager.h"
#include "platform/engine/Engine.h"
#include "platform/ui/ChipFit.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "services/utils/IntExtensionMethod.h"
#include "shell/rewards/SpriteReferences.h"

namespace lexiloop {

namespace {

// Zero stands in when there is no data manager, so the counter can still be drawn.
int DisplayedWisdom() {
    return DataManager::Instance ? DataManager::Instance->GetInventoryValue(InventoryType::Wisdom) : 0;
}

constexpr float ICON_AT = 65;
constexpr float TEXT_FROM = 120;
constexpr float FONT_SIZE = 64;
constexpr float MARGIN = 40;

}  // namespace

WisdomView* WisdomView::Create(Node& parent) {
    Node* node = parent.CreateChild("WisdomView");
    node->AddComponent<RectTransform>()->Stretch();
    // The wisdom picture beside the amount says what the number counts.
    auto* icon = node->CreateChild("Icon")->AddComponent<Image>();
    icon->rect().SetAnchors({0, 0.5f}, {0, 0.5f});
    icon->rect().anchoredPosition = {ICON_AT, 0};
    icon->rect().sizeDelta = {80, 80};
    icon->raycastTarget = false;
    icon->preserveAspect = true;
    const Picture wisdom = SpriteReferences::Instance ? SpriteReferences::Instance->wisdomSprite : Picture{};
    icon->texture = wisdom.texture;
    icon->SetEnabled(static_cast<bool>(wisdom));
    auto* text = node->CreateChild("Amount")->AddComponent<Text>();
    // Read from the picture outwards, so a small amount stays beside the owl.
    text->rect().Stretch({wisdom ? TEXT_FROM : MARGIN, 0}, {MARGIN, 0});
    text->alignment = wisdom ? TextAlign::Left : TextAlign::Center;
    text->fontSize = FONT_SIZE;
    text->fontStyle = FontStyle::Bold;
    text->wrap = false;
    // Added after the children, because Awake looks up the child named "Amount" and uses its Text.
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
    // The chip the view fills widens with the figure, so seven digits and more stay inside it.
    if (RectTransform* chip = node().parent() ? node().parent()->rectTransform() : nullptr) {
        // Create aligned the text left only when it found a picture, so the alignment tells which
        // padding applies: 120 + 40 = 160 with the picture, 40 + 40 = 80 without.
        const bool withIcon = amountText->alignment == TextAlign::Left;
        const ChipFit fit{(withIcon ? TEXT_FROM : MARGIN) + MARGIN, minChipWidth, 1000, FONT_SIZE};
        fit.Apply(*amountText, *chip, engine().textMetrics());
    }
}

void WisdomView::Refresh() {
    Show(DisplayedWisdom());
}

TweenPtr WisdomView::AnimateIncrease(float duration) {
    // A count still running is stopped first, or two tweens would write the figure in turn. The
    // new one goes on from the amount reached so far.
    if (countUp_) countUp_->Kill();
    // Counted as a fraction of the way, so large figures (beyond a float's whole numbers) end exact.
    auto done = std::make_shared<float>(0.0f);
    const int from = amountSet, to = DisplayedWisdom();
    countUp_ = engine().tweens().Float([done] { return *done; },
                                       [this, done, from, to](float t) {
                                           *done = t;
                                           Show(CountStep(from, to, t));
                                       },
                                       1.0f, duration, &node());
    return countUp_;
}

void WisdomView::InventoryChanged(InventoryType type, int, int) {
    // A change that arrives while the listener is held is dropped, not queued: the figure stays
    // behind until Refresh, AnimateIncrease or the next wisdom change.
    if (type != InventoryType::Wisdom || blockInventoryListener) return;
    AnimateIncrease(0.3f);
}

}  // namespace lexiloop
