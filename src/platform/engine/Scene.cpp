#include "platform/engine/Scene.h"

#include "platform/engine/Dispatch.h"

namespace lexiloop {

Scene::Scene(Engine* engine) : engine_(engine), root_(new Node(this, "root")) {}

Scene::~Scene() = default;

void Scene::Collect(Node& node, std::vector<Weak<Behaviour>>& out) {
    if (!node.activeSelf_ || node.destroying_) return;
    for (auto& b : node.behaviours_)
        if (b->notifiedActive_ && !b->UpdatesInOwnPhase()) out.emplace_back(b.get());
    for (auto& c : node.children_) Collect(*c, out);
}

void Scene::UpdateBehaviours(float dt) {
    std::vector<Weak<Behaviour>> live;
    Collect(*root_, live);
    for (auto& ref : live) {
        Behaviour* b = ref.Get();
        if (!b || !b->notifiedActive_ || b->node_->destroying_) continue;
        if (!b->started_) {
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
        auto queue = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (auto& ref : queue) {
            Node* node = ref.Get();
            if (!node || !node->parent_) continue;
            node->RunDestroyHooks();
            auto owned = node->parent_->Release(node);
        }
    }
}

}  // namespace lexiloop
