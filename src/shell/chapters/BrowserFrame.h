#pragma once

#include <string>

namespace lexiloop {

class Button;
class Node;
class RectTransform;
class ScrollRect;
class Text;

// The full-screen frame the chapter list and a set's levels share: a backdrop over the whole
// screen, a header with the title and the back button, and a scrolling viewport below it whose
// content (anchored to its top) holds the items. The nodes belong to the popup node.
struct BrowserFrame {
    static constexpr float HEADER_HEIGHT = 250;

    Button* backButton = nullptr;
    Text* title = nullptr;
    ScrollRect* scrollRect = nullptr;
    RectTransform* viewport = nullptr;
    Node* content = nullptr;

    // `opaque`: the backdrop hides everything behind it (a frame opened over another).
    static BrowserFrame Build(Node& popupNode, const std::string& title, float contentWidth, bool opaque);
};

}  // namespace lexiloop
