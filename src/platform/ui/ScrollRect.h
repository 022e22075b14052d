#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/IDragHandler.h"
#include "platform/engine/Vector2.h"

namespace lexiloop {

class RectTransform;

// A vertical scroll view: drags and the mouse wheel move `content` (a child of `viewport`,
// anchored to its top) within the range where it covers the viewport. Normalized position 1 is
// the top, 0 the bottom. Disabled (SetEnabled(false)) it ignores drags and the wheel.
class ScrollRect : public Behaviour, public IDragHandler {
public:
    RectTransform* content = nullptr;   // not owned
    RectTransform* viewport = nullptr;  // not owned; its own rectangle when null
    float scrollSensitivity = 120;      // canvas units per wheel step

    float verticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float value);
    Vector2 normalizedPosition() const { return {0, verticalNormalizedPosition()}; }
    void SetNormalizedPosition(Vector2 value) { SetVerticalNormalizedPosition(value.y); }
    // How far the content can move, in canvas units (0 when it fits).
    float scrollRange() const;

    void OnBeginDrag(const PointerEvent&) override {}
    void OnDrag(const PointerEvent& e) override;
    void OnScroll(const PointerEvent& e) override;

private:
    RectTransform& view() const;
    void Clamp();
    float CanvasUnitsPerPixel() const;
};

}  // namespace lexiloop
