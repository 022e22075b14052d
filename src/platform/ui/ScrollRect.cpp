/*
 * Scrolls by changing only the content's anchoredPosition.y. Drags and the wheel add to it and
 * then clamp it to the scroll range, which is measured afresh each time from the content and
 * viewport heights.
 */
#include "platform/ui/ScrollRect.h"

#include <algorithm>

#include "platform/engine/Node.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace lexiloop {

RectTransform& ScrollRect::view() const { return viewport ? *viewport : *node().rectTransform(); }

float ScrollRect::scrollRange() const {
    if (!content) return 0;
    // Never negative, which also keeps the bounds given to std::clamp in order.
    return std::max(0.0f, content->rect().height - view().rect().height);
}

// Content anchored at the viewport's top: anchoredPosition.y runs from 0 (top shown) to the range.
float ScrollRect::verticalNormalizedPosition() const {
    float range = scrollRange();
    // Content that fits counts as at the top; this also avoids dividing by zero.
    if (!content || range <= 0) return 1;
    // With a range of 400, y = 100 reads as 0.75.
    return std::clamp(1 - content->anchoredPosition.y / range, 0.0f, 1.0f);
}

void ScrollRect::SetVerticalNormalizedPosition(float value) {
    if (!content) return;
    content->anchoredPosition.y = (1 - std::clamp(value, 0.0f, 1.0f)) * scrollRange();
}

void ScrollRect::Clamp() {
    if (content) content->anchoredPosition.y = std::clamp(content->anchoredPosition.y, 0.0f, scrollRange());
}

float ScrollRect::CanvasUnitsPerPixel() const {
    auto* canvas = node().GetComponentInParent<Canvas>();
    float s = canvas ? canvas->scaleFactor() : 1.0f;
    // At a canvas scale of 2, a drag of 10 pixels moves the content 5 units.
    return s > 0 ? 1 / s : 1.0f;
}

void ScrollRect::OnDrag(const PointerEvent& e) {
    if (!content || !isActiveAndEnabled()) return;
    // Screen y grows downwards; dragging up shows what is below.
    content->anchoredPosition.y -= e.delta.y * CanvasUnitsPerPixel();
    Clamp();
}

void ScrollRect::OnScroll(const PointerEvent& e) {
    if (!content || !isActiveAndEnabled()) return;
    // The sensitivity is already in canvas units, so no pixel conversion; a positive wheel value
    // moves towards the top.
    content->anchoredPosition.y -= e.wheel * scrollSensitivity;
    Clamp();
}

}  // namespace lexiloop
