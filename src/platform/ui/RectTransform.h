#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Vector2.h"

namespace lexiloop {

// A rectangle in the parent's rectangle, as the UI toolkit lays widgets out: anchors (fractions
// of the parent rectangle), a pivot (fraction of this one), an anchored position (pivot offset
// from the anchor point) and a size delta (size beyond the anchors' span). Units are canvas units.
// Once attached it drives its node's local position, so moving the node moves the anchored position.
class RectTransform : public Behaviour {
public:
    struct Rect {
        float x = 0, y = 0, width = 0, height = 0;  // min corner relative to the pivot, y up
        bool Contains(Vector2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
        Vector2 center() const { return {x + width / 2, y + height / 2}; }
    };

    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition{};
    Vector2 sizeDelta{100, 100};

    Rect rect() const;
    Vector2 size() const;
    void SetSize(Vector2 size);
    void SetAnchors(Vector2 min, Vector2 max) { anchorMin = min; anchorMax = max; }
    // Fills the parent, inset by the given margins (left, bottom) and (right, top).
    void Stretch(Vector2 insetMin = {}, Vector2 insetMax = {});
    Vector2 offsetMin() const { return anchoredPosition - Vector2{sizeDelta.x * pivot.x, sizeDelta.y * pivot.y}; }
    Vector2 offsetMax() const {
        return anchoredPosition + Vector2{sizeDelta.x * (1 - pivot.x), sizeDelta.y * (1 - pivot.y)};
    }
    void SetOffsets(Vector2 min, Vector2 max);
    // Whether a world point lies inside this rectangle (rotation and scale of the tree included).
    bool ContainsWorldPoint(Vector2 world) const;

private:
    friend class Node;
    Vector2 AnchorReference() const;
    Vector2 LayoutLocalPosition() const { return AnchorReference() + anchoredPosition; }
    void SetFromLocalPosition(Vector2 local) { anchoredPosition = local - AnchorReference(); }
    void AdoptLocalPosition(Vector2 local) { SetFromLocalPosition(local); }
};

}  // namespace lexiloop
