#pragma once

#include <cstdint>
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

    using Parts = std::shared_ptr<const std::vector<Behaviour*>>;
    // What root().CollectKind(kind, ..., includeInactive) finds, kept until the tree changes so
    // the frame passes do not walk the whole tree every frame. A list held by a pass stays as it
    // was while the tree changes under it; its parts are only freed by FlushDestroyed.
    Parts PartsOfKind(unsigned kind, bool includeInactive);

private:
    friend class Node;
    struct KindList {
        unsigned kind;
        bool includeInactive;
        uint64_t version;
        Parts parts;
    };
    void QueueDestroy(Node* node) { destroyQueue_.push_back(node); }
    void Collect(Node& node, std::vector<Weak<Behaviour>>& out);
    // Called on every change a kept list depends on: nodes added, removed, moved or reordered,
    // parts attached, active flags, "active and enabled" changes and destruction.
    void TreeChanged() { ++treeVersion_; }

    Engine* engine_;
    std::unique_ptr<Node> root_;
    std::vector<Weak<Node>> destroyQueue_;
    uint64_t treeVersion_ = 0;
    std::vector<KindList> kindLists_;
    std::shared_ptr<const std::vector<Weak<Behaviour>>> updateList_;
    uint64_t updateListVersion_ = 0;
};

}  // namespace lexiloop
