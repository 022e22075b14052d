/*
 * Reaches the engine through the node's scene, and has the node refresh its activity when the
 * enabled flag really changes.
 */
#include "platform/engine/Behaviour.h"

#include "platform/engine/Node.h"
#include "platform/engine/Scene.h"

namespace lexiloop {

Engine& Behaviour::engine() const { return node_->scene().engine(); }

void Behaviour::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    node_->RefreshActivity();
}

}  // namespace lexiloop
