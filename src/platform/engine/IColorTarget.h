#pragma once

#include "platform/render/Color.h"

namespace lexiloop {

class Node;

// Anything whose tint a colour or fade tween can drive (sprites, texts, lines, UI graphics).
class IColorTarget {
public:
    virtual ~IColorTarget() = default;
    virtual Color GetColor() const = 0;
    virtual void SetColor(Color color) = 0;
    virtual Node& ColorNode() const = 0;
};

}  // namespace lexiloop
