#pragma once

#include "platform/engine/PointerEvent.h"

namespace lexiloop {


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

}  // namespace lexiloop
