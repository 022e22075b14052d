#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Vector2.h"

namespace lexiloop {

// The touchable area of a scene (non-UI) object, in its node's local units: a box or a circle
// around the node's origin plus an offset. A touch goes to what is drawn on top: the collider's
// drawing order is the highest of the renderables on its node and below it (later in the tree
// wins ties), compared with canvases' orders the way drawing compares them.
class Collider : public Behaviour {
public:
    enum class Shape { Box, Circle };
    Shape shape = Shape::Box;
    Vector2 size{1, 1};
    float radius = 0.5f;
    Vector2 offset{};

    static Collider* MakeBox(class Node& node, Vector2 size);
    static Collider* MakeCircle(class Node& node, float radius);
    bool ContainsWorldPoint(Vector2 world) const;
    int SortKey() const;
};

}  // namespace lexiloop
