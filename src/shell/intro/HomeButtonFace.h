#pragma once

#include <string>

#include "platform/render/Color.h"

namespace lexiloop {

class Button;
class Image;
class Node;
class Text;

// The look the home screen's feature buttons share: a round white plate with an icon, a short
// label under it, badges on the plate's shoulder and a countdown pill across its foot. The
// button sits on the plate's node, so hiding that node hides the whole button. Builds plain UI
// nodes; owns nothing.
struct HomeButtonFace {
    static constexpr float PLATE = 170;
    // A label's widest chip unless its row leaves more room; the row keeps its buttons at least
    // this far apart.
    static constexpr float LABEL_WIDTH = 200;
    static constexpr Color PLATE_COLOR = Color::FromBytes(0xFF, 0xFF, 0xFF, 0xF5);
    static constexpr Color BADGE_RED = Color::FromBytes(0xD2, 0x23, 0x3C);
    static constexpr Color BADGE_GREEN = Color::FromBytes(0x1F, 0x7A, 0x37);
    static constexpr Color BADGE_DARK = Color::FromBytes(0x3A, 0x2E, 0x4F);

    lexiloop::Button* button = nullptr;
    Image* plate = nullptr;
    Text* label = nullptr;

    // A button of `plate` size, centred on `parent`, with Icons/<icon>.svg and `label` under it.
    static HomeButtonFace Build(Node& parent, const std::string& name, const std::string& icon, const std::string& label,
                                float plate = PLATE);
    // Another text in the label's place (the locked label, the locked tween's words); hidden.
    static Text* Caption(Node& button, const std::string& name, const std::string& text);
    // A disc on the plate's top right with a short white text, or with an icon when `icon` is
    // given; hidden until the button shows it.
    static Node* Badge(Node& button, const std::string& name, Color color, const std::string& text,
                       const std::string& icon = {});
    // The countdown pill across the plate's foot (hidden); its text in `textOut`.
    static Node* TimeArea(Node& button, Text** textOut);
    // A tap on a locked button: "Unlock at / Level N" fades in and out over the locked label,
    // which comes back at the end.
    static void PlayLockedTween(Text& tweenText, Text& lockedLabel, int unlockLevel, float seconds);
};

}  // namespace lexiloop
