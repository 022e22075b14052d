/*
 * Builds the node tree for one reward cell and fills it from an InventoryData. Template describes
 * the tree, Awake looks up the icon and text inside it by child name, and Init writes picture and
 * amount into them, so Init needs Awake to have run. Init overwrites both the picture and the
 * amount, which lets a pooled cell be used again for another reward.
 */
#include "shell/rewards/RewardItem.h"

#include "platform/engine/Node.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "services/utils/IntExtensionMethod.h"
#include "shell/rewards/SpriteReferences.h"

namespace lexiloop {

const NodeTemplate& RewardItem::Template() {
    static const NodeTemplate tmpl{"RewardItem", [](Node& node) {
        node.AddComponent<RectTransform>()->sizeDelta = {WIDTH, HEIGHT};
        // Awake finds this child and "Amount" by name, so a rename has to be made in both places.
        Node* iconNode = node.CreateChild("Icon");
        auto* image = iconNode->AddComponent<Image>();
        image->preserveAspect = true;
        image->raycastTarget = false;
        iconNode->rectTransform()->anchoredPosition = {0, 35};
        iconNode->rectTransform()->sizeDelta = {170, 170};
        // The amount sits dark on a light chip, readable over any picture behind the row.
        Node* chipNode = node.CreateChild("AmountChip");
        auto* chip = chipNode->AddComponent<Image>();
        chip->shape = Image::Shape::RoundedRect;
        // The radius is half the height of 72, so the chip's ends are full half circles.
        chip->cornerRadius = 36;
        chip->color = Color::FromBytes(0xFF, 0xFF, 0xFF, 0xE6);
        chip->raycastTarget = false;
        chipNode->rectTransform()->anchoredPosition = {0, -90};
        chipNode->rectTransform()->sizeDelta = {180, 72};
        Node* textNode = node.CreateChild("Amount");
        auto* text = textNode->AddComponent<Text>();
        text->fontSize = 56;
        text->fontStyle = FontStyle::Bold;
        text->wrap = false;
        text->color = Color::FromBytes(0x3A, 0x2E, 0x4F);
        textNode->rectTransform()->anchoredPosition = {0, -90};
        textNode->rectTransform()->sizeDelta = {WIDTH, 80};
        node.AddComponent<RewardItem>();
    }};
    return tmpl;
}

void RewardItem::Awake() {
    icon = node().Find("Icon")->GetComponent<Image>();
    amountText = node().Find("Amount")->GetComponent<Text>();
}

void RewardItem::Init(const InventoryData& data) {
    inventoryData = data;
    iconPicture = SpriteReferences::Instance ? SpriteReferences::Instance->GetSprite(data.type) : Picture{};
    icon->texture = iconPicture.texture;
    // An empty picture switches the image off, leaving just the chip and the amount.
    icon->SetEnabled(static_cast<bool>(iconPicture));
    amountText->text = "x" + IntExtensionMethod::FormatWithComma(data.amount);
}

}  // namespace lexiloop
