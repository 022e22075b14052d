/*
 * Builds the play screens' buttons, labels and pictures as small trees of UI nodes. Block makes a
 * sized node, Plate and Icon put an Image on a node they are given, and Label makes a child node
 * of its own for its text. SideButton and MakeButton combine these into an outer block with a
 * shadow and a face, and put the Button component on the face, so scaling the block carries the
 * shadow, face and lettering or icon along.
 */
#include "play/PlayWidgets.h"

#include "platform/assets/AssetLoader.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/render/IRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace lexiloop {

Node* PlayWidgets::Block(Node* parent, const std::string& name, Vector2 position, Vector2 size) {
    Node* node = parent->CreateChild(name);
    auto* rect = node->AddComponent<RectTransform>();
    rect->anchoredPosition = position;
    rect->sizeDelta = size;
    return node;
}

Image* PlayWidgets::Plate(Node* node, Color color, float cornerRadius) {
    auto* image = node->AddComponent<Image>();
    image->shape = Image::Shape::RoundedRect;
    image->cornerRadius = cornerRadius;
    image->color = color;
    return image;
}

// Read at each Icon call, so a new path affects the icons made after it is set.
std::string PlayWidgets::iconsRoot = (AssetLoader::DefaultRoot() / "Icons").string();

Image* PlayWidgets::Icon(Node* node, const std::string& name, int pixels) {
    auto* image = node->AddComponent<Image>();
    image->shape = Image::Shape::Texture;
    image->preserveAspect = true;
    if (IRenderer* renderer = image->engine().renderer()) {
        // Without a renderer the Image is still returned, with no texture set here.
        image->texture = renderer->LoadSvg(iconsRoot + "/" + name + ".svg", pixels, pixels);
    }
    return image;
}

Text* PlayWidgets::Label(Node* parent, const std::string& text, float fontSize, Color color, FontStyle style) {
    Node* node = parent->CreateChild("text");
    auto* label = node->AddComponent<Text>();
    label->rect().Stretch();
    label->text = text;
    label->fontSize = fontSize;
    label->fontStyle = style;
    label->color = color;
    // Light lettering stands on pictures of every brightness: a soft drop and a deep edge.
    if (color.r + color.g + color.b > 2.4f) {
        // White sums to 3.0 and gets both effects, while INK sums to about 0.72 and gets neither;
        // alpha is not counted.
        label->shadowColor = SHADOW;
        label->halo.color = HALO;
    }
    return label;
}

Button* PlayWidgets::SideButton(Node& parent, const std::string& name, const std::string& icon, float size,
                                Node** blockOut) {
    Node* block = Block(&parent, name, {0, 0}, {size, size});
    // A corner radius of half the size turns the square into a circle. The shadow is no raycast
    // target, so it cannot take a press.
    Plate(Block(block, "shadow", {0, -10}, {size, size}), Color::Black().WithAlpha(0.22f), size / 2)->raycastTarget = false;
    Node* face = Block(block, "face", {0, 0}, {size, size});
    Image* plate = Plate(face, Color::White().WithAlpha(0.95f), size / 2);
    const float iconSize = size * 0.7f;
    // The icon lies over the face and would take the button's presses if it were a raycast target.
    // The cast drops the fraction: a size of 75 gives a 52.5 unit block and a 52 pixel texture.
    Icon(Block(block, "icon", {0, 4}, {iconSize, iconSize}), icon, static_cast<int>(iconSize))->raycastTarget = false;
    auto* button = face->AddComponent<Button>();
    button->targetGraphic = plate;
    if (blockOut) *blockOut = block;
    return button;
}

Button* PlayWidgets::MakeButton(Node* parent, const std::string& name, Vector2 position, Vector2 size, Color color,
                                const std::string& label, Text** labelOut) {
    // The block is what the screens scale; the shadow, face and label are its children in drawing order.
    Node* block = Block(parent, name, position, size);
    Plate(Block(block, "shadow", {0, -10}, size), Color::Black().WithAlpha(0.22f), size.y / 2)->raycastTarget = false;
    Node* faceNode = Block(block, "face", {0, 0}, size);
    Image* face = Plate(faceNode, color, size.y / 2);
    auto* button = faceNode->AddComponent<Button>();
    button->targetGraphic = face;
    // Lettering follows the height: a button 100 units high gets a font size of 45.
    Text* text = Label(faceNode, label, size.y * 0.45f, Color::White());
    if (labelOut) *labelOut = text;
    return button;
}

}  // namespace lexiloop
