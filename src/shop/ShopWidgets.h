#pragma once

#include <string>

#include "platform/engine/Vector2.h"
#include "platform/render/Color.h"
#include "shell/background/Picture.h"

namespace lexiloop {

class Button;
class Image;
class Node;
class Text;

// The shop's building blocks in code, in the game's dialog style: cards, pictures, labels and
// the green price button. The nodes belong to the parent they are made under.
class ShopWidgets {
public:
    static const Color INK;
    static const Color CARD;
    static const Color GOLD;

    static Image& Card(Node& parent, const char* name, Vector2 position, Vector2 size, Color color = CARD);
    static Image& Icon(Node& parent, const char* name, const Picture& picture, Vector2 position, Vector2 size);
    static Text& Label(Node& parent, const char* name, const std::string& text, float fontSize, Vector2 position,
                       Vector2 size, bool bold, Color color = INK);
    // A rounded green button with a centred label; returns the label.
    static Text& PriceButton(Node& parent, const char* name, Vector2 position, Vector2 size);
    // The dialogs' round close button.
    static Button& CloseButton(Node& parent, Vector2 position);
};

}  // namespace lexiloop
