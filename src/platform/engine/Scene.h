#pragma once

#include <memory>
#include <vector>

#include "platform/engine/Node.h"

namespace lexiloop {

class Engine;

// The tree of nodes the engine updates and draws. Owns the root; queues destructions and
// applies them at the end of the frame, children before parents.
class Scene {
public:
    explicit Scene(Engine* engine = nullptr);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    Node& root() { return *root_; }
    Engine& engine() const { return *engine_; }
    bool hasEngine() const { return engine_ != nullptr; }

    // Start (once) and Update every behaviour that is enabled and active in hierarchy, in tree
    // order. Behaviours added during the pass are first updated in the next frame.
    void UpdateBehaviours(float dt);
    // Applies the queued destructions (OnDisable, then OnDestroy, children first, then delete).
    void FlushDestroyed();
    size_t pendingDestroyCount() const { return destroyQueue_.size(); }

private:
    friend class Node;
    void QueueDestroy(Node* node) { destroyQueue_.push_back(node); }
    void Collect(Node& node, std::vector<Weak<Behaviour>>& out);

    Engine* engine_;
    std::unique_ptr<Node> root_;
    std::vector<Weak<Node>> destroyQueue_;
};

}  // namespace lexiloop
