#pragma once

#include "platform/engine/Behaviour.h"

namespace lexiloop {

class DrawContext;

// A part that draws in the scene (sprite, world text, line, particles). Higher `sortingOrder`
// draws on top; equal orders draw in tree order.
class Renderable : public Behaviour {
public:
    int sortingOrder = 0;
    virtual void Draw(DrawContext& context) const = 0;
};

}  // namespace lexiloop
