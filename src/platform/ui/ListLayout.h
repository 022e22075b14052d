#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/render/FontStyle.h"

namespace lexiloop {

// Lays the active children of its node out in a column (top to bottom) or a row (left to right)
// by their own sizes, with padding and spacing; optionally stretches them across and fits its own
// length to them (the content of a scroll view). The engine lays out every frame before input and
// drawing.
class ListLayout : public Behaviour {
public:
    enum class Axis { Vertical, Horizontal };
    struct Padding {
        float left = 0, right = 0, top = 0, bottom = 0;
    };

    Axis axis = Axis::Vertical;
    float spacing = 0;
    Padding padding;
    bool stretchChildren = false;                  // across the axis
    bool fitContent = true;                        // own length along the axis
    TextAlign crossAlignment = TextAlign::Center;  // Left = start (left or top)

    void Layout();
};

}  // namespace lexiloop
