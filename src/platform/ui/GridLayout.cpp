/*
 * Places children on a grid by writing their anchors, size and position. The column count comes
 * first, since centring and the row and column of each child depend on it.
 */
#include "platform/ui/GridLayout.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Node.h"
#include "platform/ui/RectTransform.h"

namespace lexiloop {

int GridLayout::columnCount() const {
    if (columns > 0) return columns;
    RectTransform* self = node().rectTransform();
    float width = self ? self->rect().width : 0;
    float step = cellSize.x + spacing.x;
    // One spacing is added because n cells have n - 1 gaps: width 640, cells 200, spacing 20 give
    // 660 / 220 = 3. At least 1, as Layout divides by it.
    return std::max(1, step > 0 ? static_cast<int>(std::floor((width + spacing.x) / step)) : 1);
}

void GridLayout::Layout() {
    RectTransform* self = node().rectTransform();
    if (!self) return;
    int cols = columnCount();
    float width = self->rect().width;
    float blockWidth = cols * cellSize.x + (cols - 1) * spacing.x;
    float left = (width - blockWidth) / 2;
    // Counts placed children only, so skipped ones leave no hole.
    int index = 0;
    for (size_t i = 0; i < node().childCount(); ++i) {
        Node* child = node().child(i);
        RectTransform* cr = child->rectTransform();
        if (!child->activeSelf() || !cr) continue;
        int row = index / cols, col = index % cols;
        ++index;
        cr->anchorMin = cr->anchorMax = {0, 1};
        cr->sizeDelta = cellSize;
        cr->anchoredPosition = {left + col * (cellSize.x + spacing.x) + cr->pivot.x * cellSize.x,
                                -(paddingTop + row * (cellSize.y + spacing.y) + (1 - cr->pivot.y) * cellSize.y)};
    }
    if (fitContent) {
        // Rounds up: 7 children in 3 columns give (7 + 2) / 3 = 3 rows.
        int rows = (index + cols - 1) / cols;
        float height = paddingTop + paddingBottom + rows * cellSize.y + std::max(0, rows - 1) * spacing.y;
        Vector2 size = self->size();
        self->SetSize({size.x, height});
    }
}

}  // namespace lexiloop
