#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Node.h"
#include "platform/engine/NodeTemplate.h"

namespace lexiloop {

class Scene;


// Reuses instances of templates so that frequent objects (letters, lines, flying icons) are not
// rebuilt. Free instances sleep inactive under a hidden node of the scene. Returning an instance
// ends every tween and routine bound to its earlier use.
class ObjectPool {
public:
    explicit ObjectPool(Scene& scene);
    ObjectPool(const ObjectPool&) = delete;
    ObjectPool& operator=(const ObjectPool&) = delete;

    // An active instance under `parent` (keeping its local rotation and scale) at world `position`.
    Node* Get(const NodeTemplate& tmpl, Vector3 position, Node* parent);
    // A fresh instance that does not belong to the pool (Return destroys it).
    Node* Instantiate(const NodeTemplate& tmpl, Node* parent);
    // Puts a pooled instance back; anything else is destroyed.
    void Return(Node* instance);
    size_t freeCount(const NodeTemplate& tmpl) const;

private:
    Node* Build(const NodeTemplate& tmpl, Node* parent);
    const NodeTemplate* OriginOf(const Node* instance) const;
    Scene& scene_;
    Node* storage_;
    std::map<const NodeTemplate*, std::vector<Weak<Node>>> free_;
};

}  // namespace lexiloop
