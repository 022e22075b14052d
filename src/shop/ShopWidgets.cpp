#include "shop/ShopWidgets.h"

#include "platform/engine/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "shell/popups/DialogPanel.h"

namespace lexiloop {

const Color ShopWidgets::INK = Color::FromBytes(0x3A, 0x2E, 0x4F);
const Color ShopWidgets::CARD = Color::FromBytes(0xFF, 0xFF, 0xFF);
// A deep amber: bonus lines read at 4.5:1 on the white cards.
const Color ShopWidgets::GOLD = Color::FromBytes(0x97, 0x50, 0x00);

namespace {
// Deep enough that the white price reads at 4.5:1 on every pack (5.4:1 by the colours).
const Color GREEN = Color::FromBytes(0x1E, 0x7A, 0x38);
}  // namespace

Image& ShopWidgets::Card(Node& parent, const char* name, Vector2 position, Vector2 size, Color color) {
    Node* node = parent.CreateChild(name);
    auto* face = node->AddComponent<Image>();
    face->shape = Image::Shape::RoundedRect;
    face->cornerRadius = 36;
    face->color = color;
    node->rectTransform()->anchoredPosition = position;
    node->rectTransform()->sizeDelta = size;
    return *face;
}

// Lets taps through to what lies beneath, and fits the picture inside `size` without distorting
// it.
Image& ShopWidgets::Icon(Node& parent, const char* name, const Picture& picture, Vector2 position, Vector2 size) {
    Node* node = parent.CreateChild(name);
    auto* icon = node->AddComponent<Image>();
    icon->texture = picture.texture;
    icon->preserveAspect = true;
    icon->raycastTarget = false;
    // An image without a picture is switched off rather than drawn as a plain rectangle.
    icon->SetEnabled(static_cast<bool>(picture));
    node->rectTransform()->anchoredPosition = position;
    node->rectTransform()->sizeDelta = size;
    return *icon;
}

Text& ShopWidgets::Label(Node& parent, const char* name, const std::string& text, float fontSize, Vector2 position,
                         Vector2 size, bool bold, Color color) {
    Node* node = parent.CreateChild(name);
    auto* label = node->AddComponent<Text>();
    label->text = text;
    label->fontSize = fontSize;
    label->fontStyle = bold ? FontStyle::Bold : FontStyle::Regular;
    label->color = color;
    // Text stays on one line however long it is, so `size` has to leave room for the longest
    // value.
    label->wrap = false;
    node->rectTransform()->anchoredPosition = position;
    node->rectTransform()->sizeDelta = size;
    return *label;
}

Text& ShopWidgets::PriceButton(Node& parent, const char* name, Vector2 position, Vector2 size) {
    Node* node = parent.CreateChild(name);
    auto* face = node->AddComponent<Image>();
    face->shape = Image::Shape::RoundedRect;
    // Half the height gives fully round ends: a 130-high button gets a radius of 65, and its label
    // below a font size of 58.5.
    face->cornerRadius = size.y / 2;
    face->color = GREEN;
    node->rectTransform()->anchoredPosition = position;
    node->rectTransform()->sizeDelta = size;
    node->AddComponent<Button>()->targetGraphic = face;
    Text& label = Label(*node, "Price", "", size.y * 0.45f, {0, 0}, size, true, Color::White());
    label.shadowColor = Color::Black().WithAlpha(0.25f);
    label.shadowOffset = {0, -4};
    // Overrides the position and size just passed to Label, so the text area follows the button.
    // ShopItem later moves its top offset for tagged packs.
    label.rect().Stretch();
    return label;
}

Button& ShopWidgets::CloseButton(Node& parent, Vector2 position) {
    return DialogPanel::AddCloseButton(parent, "CloseButton", position);
}

}  // namespace lexiloop
