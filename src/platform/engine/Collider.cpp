/*
 * Tests touch points against a box or circle and derives the drawing order by which overlapping
 * objects can be ranked.
 */
#include "platform/engine/Collider.h"

#include <vector>

#include "platform/engine/Node.h"
#include "platform/engine/Renderable.h"

namespace lexiloop {

Collider* Collider::MakeBox(Node& node, Vector2 size) {
    auto* c = node.AddComponent<Collider>();
    c->shape = Shape::Box;
    c->size = size;
    return c;
}

Collider* Collider::MakeCircle(Node& node, float radius) {
    auto* c = node.AddComponent<Collider>();
    c->shape = Shape::Circle;
    c->radius = radius;
    return c;
}

bool Collider::ContainsWorldPoint(Vector2 world) const {
    // Testing in local space makes the node's own transform apply to the shape; points exactly on
    // the edge count as inside.
    Vector2 p = node().WorldToLocal().Apply(world) - offset;
    if (shape == Shape::Circle) return p.x * p.x + p.y * p.y <= radius * radius;
    return p.x >= -size.x / 2 && p.x <= size.x / 2 && p.y >= -size.y / 2 && p.y <= size.y / 2;
}

int Collider::SortKey() const {
    std::vector<Renderable*> parts;
    node().CollectKind(kKindRenderable, parts, false);
    int best = 0;
    // Lets negative orders beat the initial 0: orders -5 and -3 give -3. With no active renderable
    // the result is 0.
    bool found = false;
    for (auto* r : parts)
        if (r->isActiveAndEnabled() && (!found || r->sortingOrder > best)) {
            best = r->sortingOrder;
            found = true;
        }
    return best;
}

}  // namespace lexiloop
