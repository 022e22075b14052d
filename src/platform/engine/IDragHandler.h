#pragma once

#include "platform/engine/PointerEvent.h"

namespace lexiloop {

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
