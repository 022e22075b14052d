#include "shell/popups/DialogPanel.h"

#include "platform/engine/Node.h"
#include "platform/render/Color.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "play/PlayWidgets.h"
#include "shell/background/DarkModeShade.h"

namespace lexiloop {

namespace {
const Color BACKDROP = Color::Black().WithAlpha(0.55f);
const Color PANEL = Color::FromBytes(0xFB, 0xF6, 0xEE);
const Color INK = Color::FromBytes(0x3A, 0x2E, 0x4F);
// Deep enough that their white labels read at 4.5:1.
const Color PRIMARY = Color::FromBytes(0x2A, 0x7F, 0x36);
const Color SECONDARY = Color::FromBytes(0xC8, 0x43, 0x2F);
const Color NEUTRAL = Color::FromBytes(0x5B, 0x50, 0x78);
}  // namespace

Node& DialogPanel::Build(Node& popupNode, float height) {
    Node* backdrop = popupNode.CreateChild("Backdrop");
    auto* dim = backdrop->AddComponent<Image>();
    dim->shape = Image::Shape::Rect;
    dim->color = BACKDROP;
    backdrop->rectTransform()->Stretch();
    Node* panel = popupNode.CreateChild("Panel");
    auto* face = panel->AddComponent<Image>();
    face->shape = Image::Shape::RoundedRect;
    face->cornerRadius = 48;
    face->color = PANEL;
    DarkModeShade::Dim(*face);
    panel->rectTransform()->sizeDelta = {WIDTH, height};
    return *panel;
}

// Each text node gets the same name, so keep the returned reference if the text has to change
// later; a lookup by name would not tell them apart.
Text& DialogPanel::AddText(Node& panel, const std::string& text, float fontSize, Vector2 position, Vector2 size,
                           bool bold) {
    Node* node = panel.CreateChild("Text");
    auto* label = node->AddComponent<Text>();
    label->text = text;
    label->fontSize = fontSize;
    label->fontStyle = bold ? FontStyle::Bold : FontStyle::Regular;
    label->color = INK;
    node->rectTransform()->anchoredPosition = position;
    node->rectTransform()->sizeDelta = size;
    return *label;
}

Button& DialogPanel::AddButton(Node& panel, const char* name, const std::string& label, Vector2 position, Vector2 size,
                               bool primary) {
    Node* node = panel.CreateChild(name);
    // The image sits on the button's own node, where CloudSignInPopup looks it up to recolour its
    // fields.
    auto* face = node->AddComponent<Image>();
    face->shape = Image::Shape::RoundedRect;
    // Half the height gives fully round ends: a button 130 high gets a radius of 65.
    face->cornerRadius = size.y / 2;
    face->color = primary ? PRIMARY : SECONDARY;
    node->rectTransform()->anchoredPosition = position;
    node->rectTransform()->sizeDelta = size;
    auto* button = node->AddComponent<Button>();
    Node* textNode = node->CreateChild("Label");
    auto* text = textNode->AddComponent<Text>();
    text->text = label;
    // The label scales with the height alone, so 130 gives a size of 54.6. The width plays no
    // part, and a long label needs a wider button.
    text->fontSize = size.y * 0.42f;
    text->fontStyle = FontStyle::Bold;
    text->color = Color::White();
    textNode->rectTransform()->Stretch();
    return *button;
}

Button& DialogPanel::AddNeutralButton(Node& panel, const char* name, const std::string& label, Vector2 position,
                                      Vector2 size) {
    Button& button = AddButton(panel, name, label, position, size, true);
    button.node().GetComponent<Image>()->color = NEUTRAL;
    return button;
}

Button& DialogPanel::AddCloseButton(Node& panel, const char* name, Vector2 position) {
    Node* node = panel.CreateChild(name);
    // The other builders add an image or a text before they use rectTransform(). Here the
    // rectangle is set first, so its component is added by itself.
    node->AddComponent<RectTransform>();
    node->rectTransform()->anchoredPosition = position;
    node->rectTransform()->sizeDelta = {CLOSE_SIZE, CLOSE_SIZE};
    // The drawn button is round; the whole square catches the tap, as a fingertip is not round.
    Image* icon = PlayWidgets::Icon(node, "Close", static_cast<int>(CLOSE_SIZE));
    auto* button = node->AddComponent<Button>();
    button->targetGraphic = icon;
    return *button;
}

}  // namespace lexiloop
