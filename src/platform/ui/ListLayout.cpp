/*
 * Stacks children along one axis, with a running length that starts at the leading padding and
 * ends as the node's own size. Vertical and horizontal share the loop and differ in which
 * coordinate they write.
 */
#include "platform/ui/ListLayout.h"

#include "platform/engine/Node.h"
#include "platform/ui/RectTransform.h"

namespace lexiloop {

void ListLayout::Layout() {
    RectTransform* self = node().rectTransform();
    if (!self) return;
    bool vertical = axis == Axis::Vertical;
    float length = vertical ? padding.top : padding.left;
    int placed = 0;
    auto r = self->rect();
    float across = vertical ? r.width - padding.left - padding.right : r.height - padding.top - padding.bottom;
    for (size_t i = 0; i < node().childCount(); ++i) {
        Node* child = node().child(i);
        RectTransform* cr = child->rectTransform();
        if (!child->activeSelf() || !cr) continue;
        cr->anchorMin = cr->anchorMax = {0, 1};
        // Stretching comes before size() is read, so placement uses the new size. The anchors now
        // coincide, which makes sizeDelta the whole size.
        if (stretchChildren) {
            if (vertical) cr->sizeDelta.x = across;
            else cr->sizeDelta.y = across;
        }
        Vector2 s = cr->size();
        // The gap goes before each child but the first, so none trails the last.
        if (placed++ > 0) length += spacing;
        float childAcross = vertical ? s.x : s.y;
        float offset = crossAlignment == TextAlign::Left ? 0 : crossAlignment == TextAlign::Right ? across - childAcross
                                                                                                  : (across - childAcross) / 2;
        if (vertical) {
            // Y is up, hence the minus: length 10, height 40 and a centred pivot give y = -30, and
            // length grows to 50.
            cr->anchoredPosition = {padding.left + offset + cr->pivot.x * s.x, -(length + (1 - cr->pivot.y) * s.y)};
            length += s.y;
        } else {
            cr->anchoredPosition = {length + cr->pivot.x * s.x, -(padding.top + offset + (1 - cr->pivot.y) * s.y)};
            length += s.x;
        }
    }
    length += vertical ? padding.bottom : padding.right;
    if (fitContent) {
        Vector2 size = self->size();
        if (vertical) size.y = length;
        else size.x = length;
        self->SetSize(size);
    }
}

}  // namespace lexiloop
