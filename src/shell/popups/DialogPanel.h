#pragma once

#include <string>

#include "platform/engine/Vector2.h"

namespace lexiloop {

class Button;
class Node;
class Text;

// Builds the common look of the small dialogs in code: a dimmed backdrop that catches every
// touch, a rounded panel in the middle, a title, a message and buttons. The nodes it makes
// belong to the popup node they are made under.
class DialogPanel {
public:
    static constexpr float WIDTH = 880;
    static constexpr float CLOSE_SIZE = 120;

    // The panel node (its rectangle is WIDTH x height, centred) under a full-screen backdrop.
    static Node& Build(Node& popupNode, float height);
    static Text& AddText(Node& panel, const std::string& text, float fontSize, Vector2 position, Vector2 size,
                         bool bold);
    static Button& AddButton(Node& panel, const char* name, const std::string& label, Vector2 position, Vector2 size,
                             bool primary);
    // A button that only leads somewhere (about, more): neither the go-ahead green nor the red of
    // a step that cannot be undone.
    static Button& AddNeutralButton(Node& panel, const char* name, const std::string& label, Vector2 position,
                                    Vector2 size);
    // The close button every dialog shares: the round close icon, centred on `position`.
    static Button& AddCloseButton(Node& panel, const char* name, Vector2 position);
};

}  // namespace lexiloop
