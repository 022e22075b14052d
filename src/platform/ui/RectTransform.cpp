/*
 * Turns anchors, pivot and size delta into a rectangle and back. Sizes are worked out from the
 * parent's rectangle on each call, up the tree, with nothing cached, so a parent's change shows at
 * once.
 */
#include "platform/ui/RectTransform.h"

#include "platform/engine/Node.h"

namespace lexiloop {

namespace {

RectTransform::Rect ParentRect(const Node& node) {
    // With no parent rectangle all is zero, so a size is just its sizeDelta.
    Node* parent = node.parent();
    if (parent && parent->rectTransform()) return parent->rectTransform()->rect();
    return {};
}

}  // namespace

Vector2 RectTransform::AnchorReference() const {
    Rect pr = ParentRect(node());
    Vector2 amin{pr.x + anchorMin.x * pr.width, pr.y + anchorMin.y * pr.height};
    Vector2 amax{pr.x + anchorMax.x * pr.width, pr.y + anchorMax.y * pr.height};
    // Takes the point between the two anchors at the pivot's fraction; anchoredPosition is
    // measured from it.
    return {amin.x + (amax.x - amin.x) * pivot.x, amin.y + (amax.y - amin.y) * pivot.y};
}

Vector2 RectTransform::size() const {
    Rect pr = ParentRect(node());
    return {(anchorMax.x - anchorMin.x) * pr.width + sizeDelta.x, (anchorMax.y - anchorMin.y) * pr.height + sizeDelta.y};
}

RectTransform::Rect RectTransform::rect() const {
    Vector2 s = size();
    return {-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
}

void RectTransform::SetSize(Vector2 s) {
    Rect pr = ParentRect(node());
    // Inverse of size(): with anchors spanning a parent 300 wide, asking for 250 stores -50.
    sizeDelta = {s.x - (anchorMax.x - anchorMin.x) * pr.width, s.y - (anchorMax.y - anchorMin.y) * pr.height};
}

void RectTransform::Stretch(Vector2 insetMin, Vector2 insetMax) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    SetOffsets(insetMin, Vector2{-insetMax.x, -insetMax.y});
}

void RectTransform::SetOffsets(Vector2 min, Vector2 max) {
    sizeDelta = max - min;
    // Insets of 10 and 20 give sizeDelta -30 and, with a centred pivot, position 10 - 15 = -5.
    anchoredPosition = min + Vector2{sizeDelta.x * pivot.x, sizeDelta.y * pivot.y};
}

bool RectTransform::ContainsWorldPoint(Vector2 world) const {
    Vector2 local = node().WorldToLocal().Apply(world);
    return rect().Contains(local);
}

}  // namespace lexiloop
