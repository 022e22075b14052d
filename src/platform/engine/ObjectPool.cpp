/*
 * Keeps one stack of idle nodes per template and moves nodes between it and the scene. Get pops a
 * live idle node, or builds and tags a new one; Return finds the right stack through that tag. The
 * stacks hold weak handles while the tree owns the nodes, so an entry can outlive its node. Stacks
 * are keyed by template address, so a template must stay in place while its instances circulate.
 */
#include "platform/engine/ObjectPool.h"

#include "platform/engine/Dispatch.h"
#include "platform/engine/Scene.h"

namespace lexiloop {

namespace {
// Marks an instance made by a pool, with the template it came from.
class PoolTag : public Behaviour {
public:
    PoolTag(const ObjectPool* pool, const NodeTemplate* tmpl) : pool(pool), tmpl(tmpl) {}
    const ObjectPool* pool;
    const NodeTemplate* tmpl;
};
}  // namespace

const NodeTemplate* ObjectPool::OriginOf(const Node* instance) const {
    // An instance tagged by another pool gets null too, so Return destroys it rather than stacking
    // it here.
    auto* tag = instance->GetComponent<PoolTag>();
    return tag && tag->pool == this ? tag->tmpl : nullptr;
}

ObjectPool::ObjectPool(Scene& scene) : scene_(scene), storage_(scene.root().CreateChild("[pool]")) {
    storage_->SetActive(false);
}

Node* ObjectPool::Build(const NodeTemplate& tmpl, Node* parent) {
    Node* instance = parent->CreateChild(tmpl.name);
    if (tmpl.build) SafeCall("template " + tmpl.name, [&] { tmpl.build(*instance); });
    return instance;
}

Node* ObjectPool::Get(const NodeTemplate& tmpl, Vector3 position, Node* parent) {
    if (!parent) parent = &scene_.root();
    Node* instance = nullptr;
    auto& list = free_[&tmpl];
    while (!list.empty() && !instance) {
        Node* candidate = list.back().Get();
        list.pop_back();
        if (candidate && !candidate->isDestroyed()) instance = candidate;
    }
    if (instance) {
        instance->SetParent(parent);
    } else {
        // Built under the inactive storage node and switched off before the move, so it first
        // becomes active at the end of Get, with parent and position already set.
        instance = Build(tmpl, storage_);
        instance->AddComponent<PoolTag>(this, &tmpl);
        instance->SetActive(false);
        instance->SetParent(parent);
    }
    instance->SetPosition(position);
    instance->SetActive(true);
    return instance;
}

Node* ObjectPool::Instantiate(const NodeTemplate& tmpl, Node* parent) {
    return Build(tmpl, parent ? parent : &scene_.root());
}

void ObjectPool::Return(Node* instance) {
    if (!instance || instance->isDestroyed()) return;
    const NodeTemplate* tmpl = OriginOf(instance);
    if (!tmpl) {
        instance->Destroy();
        return;
    }
    // A second Return would stack the node twice, and Get would hand it to two users.
    if (instance->parent() == storage_ && !instance->activeSelf()) return;  // already back
    instance->BumpGeneration();
    instance->SetActive(false);
    instance->SetParent(storage_);
    free_[tmpl].emplace_back(instance);
}

size_t ObjectPool::freeCount(const NodeTemplate& tmpl) const {
    auto it = free_.find(&tmpl);
    if (it == free_.end()) return 0;
    size_t n = 0;
    for (auto& w : it->second)
        if (w.Get()) ++n;
    return n;
}

}  // namespace lexiloop
