#pragma once

#include <string>

#include "platform/engine/Vector2.h"
#include "platform/render/Color.h"
#include "platform/render/FontStyle.h"

namespace lexiloop {

class Button;
class Image;
class Node;
class Text;

// The play and results screens' widget look in one place: rounded plates, bold rounded lettering,
// the button style. Builds plain UI nodes under a canvas node; owns nothing.
class PlayWidgets {
public:
    static constexpr Color INK = Color::FromBytes(0x3A, 0x2E, 0x4F);
    // Deep enough that their white labels read at 4.5:1.
    static constexpr Color BUTTON = Color::FromBytes(0x23, 0x84, 0x3E);
    static constexpr Color BUTTON_ALT = Color::FromBytes(0xBF, 0x50, 0x15);
    static constexpr Color PANEL = Color::FromBytes(0xFF, 0xFF, 0xFF, 0xE6);
    static constexpr Color SHADOW = Color::FromBytes(0x2A, 0x1E, 0x3C, 0x66);
    static constexpr Color HALO = Color::FromBytes(0x2A, 0x1E, 0x3C);

    // An empty block at an anchored position (canvas units, anchors at the parent's centre).
    static Node* Block(Node* parent, const std::string& name, Vector2 position, Vector2 size);
    static Image* Plate(Node* node, Color color, float cornerRadius);
    // A UI picture of one of the game's icons ("Back" for Icons/Back.svg), drawn at `pixels`.
    static Image* Icon(Node* node, const std::string& name, int pixels);
    // Where the icons are read from; the composition root points it at the assets.
    static std::string iconsRoot;

    static Text* Label(Node* parent, const std::string& text, float fontSize, Color color,
                       FontStyle style = FontStyle::Bold);
    // A round white button with a drop shadow and an icon (the buttons beside the wheel), `size`
    // across, centred on `parent`. The button is on its face; the block (returned in `blockOut`)
    // is what animates, the icon its child "icon".
    static Button* SideButton(Node& parent, const std::string& name, const std::string& icon, float size,
                              Node** blockOut);
    // A rounded button with a soft drop shadow and a centred label; its parent block is what animates.
    static Button* MakeButton(Node* parent, const std::string& name, Vector2 position, Vector2 size, Color color,
                              const std::string& label, Text** labelOut = nullptr);
};

}  // namespace lexiloop
