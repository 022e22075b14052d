/*
 * Recomputes every shown child's x from scratch on each pass, so the outcome depends only on which
 * children are active and their order.
 */
#include "shell/intro/HomeButtonRow.h"

#include <algorithm>
#include <vector>

#include "platform/engine/Node.h"
#include "platform/ui/RectTransform.h"

namespace lexiloop {

void HomeButtonRow::Layout() {
    std::vector<RectTransform*> shown;
    for (size_t i = 0; i < node().childCount(); ++i) {
        Node* child = node().child(i);
        if (child->activeSelf() && child->rectTransform()) shown.push_back(child->rectTransform());
    }
    if (shown.empty()) return;
    // Five shown: 1040 / 5 = 208, from -416 to 416. Three: capped at 250, from -250 to 250.
    const float spacing = std::min(MAX_SPACING, WIDTH / static_cast<float>(shown.size()));
    float x = -spacing * static_cast<float>(shown.size() - 1) / 2;
    for (RectTransform* rect : shown) {
        rect->anchoredPosition.x = x;
        x += spacing;
    }
}

}  // namespace lexiloop
