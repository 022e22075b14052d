#pragma once

#include <cstdint>

#include "platform/engine/Node.h"
#include "platform/engine/Weak.h"

namespace lexiloop {

// A handle to a node for work that outlives a frame: alive while the node exists, is not being
// destroyed and has not gone back to its pool since the handle was made.
class NodeBinding {
public:
    NodeBinding() = default;
    explicit NodeBinding(Node* node) : node_(node), generation_(node ? node->generation() : 0), bound_(node) {}
    bool bound() const { return bound_; }
    bool Alive() const {
        Node* n = node_.Get();
        return n && !n->isDestroyed() && n->generation() == generation_;
    }
    Node* Get() const { return Alive() ? node_.Get() : nullptr; }

private:
    Weak<Node> node_;
    uint32_t generation_ = 0;
    bool bound_ = false;
};

}  // namespace lexiloop
