/*
 * Keeps the per-frame lists of behaviours and applies destructions that were put off until the
 * tree can change. Each list remembers the treeVersion_ it was built at and is rebuilt only once
 * that number has moved on. Destroy requests wait in destroyQueue_ as weak references until
 * FlushDestroyed runs the hooks and detaches the nodes.
 */
#include "platform/engine/Scene.h"

#include <algorithm>

#include "platform/engine/Dispatch.h"

namespace lexiloop {

Scene::Scene(Engine* engine) : engine_(engine), root_(new Node(this, "root")) {}

Scene::~Scene() = default;

// Depth first, a node's own behaviours before its children's; an inactive or dying node cuts off
// its whole subtree.
void Scene::Collect(Node& node, std::vector<Weak<Behaviour>>& out) {
    if (!node.activeSelf_ || node.destroying_) return;
    for (auto& b : node.behaviours_)
        if (b->notifiedActive_ && !b->UpdatesInOwnPhase()) out.emplace_back(b.get());
    for (auto& c : node.children_) Collect(*c, out);
}

Scene::Parts Scene::PartsOfKind(unsigned kind, bool includeInactive) {
    auto it = std::find_if(kindLists_.begin(), kindLists_.end(),
                           [&](const KindList& l) { return l.kind == kind && l.includeInactive == includeInactive; });
    if (it == kindLists_.end()) it = kindLists_.insert(kindLists_.end(), {kind, includeInactive, 0, nullptr});
    // A new entry has version 0, which can equal treeVersion_, so the null list is what forces its
    // first build.
    if (!it->parts || it->version != treeVersion_) {
        // A fresh list rather than a refill, so a pass still walking the old one is unaffected.
        auto parts = std::make_shared<std::vector<Behaviour*>>();
        root_->CollectKind(kind, *parts, includeInactive);
        it->parts = std::move(parts);
        it->version = treeVersion_;
    }
    return it->parts;
}

void Scene::UpdateBehaviours(float dt) {
    if (!updateList_ || updateListVersion_ != treeVersion_) {
        auto list = std::make_shared<std::vector<Weak<Behaviour>>>();
        Collect(*root_, *list);
        updateList_ = std::move(list);
        updateListVersion_ = treeVersion_;
    }
    // Keeps the vector being walked alive even if updateList_ is replaced during the pass.
    const auto live = updateList_;
    for (auto& ref : *live) {
        Behaviour* b = ref.Get();
        // Checked again here because an earlier behaviour in this pass may have disabled or
        // destroyed this one.
        if (!b || !b->notifiedActive_ || b->node_->destroying_) continue;
        if (!b->started_) {
            // Set before the call, so a Start that fails is not tried again next frame.
            b->started_ = true;
            SafeCall("Start", [&] { b->Start(); });
            if (!b->notifiedActive_ || b->node_->destroying_) continue;
        }
        SafeCall("Update", [&] { b->Update(dt); });
    }
}

void Scene::FlushDestroyed() {
    // Hooks may destroy more nodes; keep going until the queue is empty.
    while (!destroyQueue_.empty()) {
        // Taking the queue out lets hooks push new entries without disturbing the loop below.
        auto queue = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (auto& ref : queue) {
            Node* node = ref.Get();
            // A node queued twice or already freed with an ancestor gives null; one without a
            // parent has nothing to be released from.
            if (!node || !node->parent_) continue;
            node->RunDestroyHooks();
            auto owned = node->parent_->Release(node);
        }
    }
}

}  // namespace lexiloop
