#pragma once

#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"

namespace lexiloop {

struct PointerEvent {
    Vector2 screen;   // pixels of the game view, y down
    Vector3 world;    // the same point in scene units
    Vector2 delta;    // screen movement since the last event (drags)
    float wheel = 0;  // wheel amount (scroll events)
};

// Pointer signals of a scene object or widget. A node receives them when it (or a node below it
// without a handler of its own) is the topmost hit. Enter and Exit come while the primary pointer
// is held and slides onto or off the object; Click comes on release over the object that was
// pressed, unless the press turned into a drag.
class IPointerHandler {
public:
    virtual ~IPointerHandler() = default;
    virtual void OnPointerDown(const PointerEvent&) {}
    virtual void OnPointerUp(const PointerEvent&) {}
    virtual void OnPointerClick(const PointerEvent&) {}
    virtual void OnPointerEnter(const PointerEvent&) {}
    virtual void OnPointerExit(const PointerEvent&) {}
};

// Drag and wheel signals (scroll views). A drag begins once a held pointer has moved far enough.
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnBeginDrag(const PointerEvent&) {}
    virtual void OnDrag(const PointerEvent&) {}
    virtual void OnEndDrag(const PointerEvent&) {}
    virtual void OnScroll(const PointerEvent&) {}
};

}  // namespace lexiloop
