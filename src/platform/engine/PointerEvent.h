#pragma once

#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"

namespace lexiloop {

// One pointer signal as handlers see it.
struct PointerEvent {
    Vector2 screen;   // pixels of the game view, y down
    Vector3 world;    // the same point in scene units
    Vector2 delta;    // screen movement since the last event (drags)
    float wheel = 0;  // wheel amount (scroll events)
};

}  // namespace lexiloop
