/*
 * Keeps the scene tree: a node owns its children and behaviours, and world transforms are computed
 * on demand by walking up the parents. Changes to structure or activity are reported to the scene
 * through TreeChanged. notifiedActive_ records the last activity hook a behaviour was sent, so
 * OnEnable and OnDisable alternate however often activity is refreshed. Destruction has two
 * stages: Destroy marks the subtree and queues it, and RunDestroyHooks later sends the final
 * hooks.
 */
#include "platform/engine/Node.h"

#include <algorithm>

#include "platform/Log.h"
#include "platform/engine/Dispatch.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Collider.h"
#include "platform/engine/Renderable.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/GridLayout.h"
#include "platform/ui/ListLayout.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"

namespace lexiloop {

namespace {

// Runs the dynamic casts once, when a behaviour is attached, so that per-frame code can test a bit
// and use static_cast. A behaviour that matches several types gets several bits, and a new kind
// needs a line here.
unsigned KindsOf(const Behaviour& b) {
    unsigned k = 0;
    if (dynamic_cast<const Renderable*>(&b)) k |= kKindRenderable;
    if (dynamic_cast<const Canvas*>(&b)) k |= kKindCanvas;
    if (dynamic_cast<const Animator*>(&b)) k |= kKindAnimator;
    if (dynamic_cast<const ListLayout*>(&b)) k |= kKindListLayout;
    if (dynamic_cast<const GridLayout*>(&b)) k |= kKindGridLayout;
    if (dynamic_cast<const Graphic*>(&b)) k |= kKindGraphic;
    if (dynamic_cast<const CanvasGroup*>(&b)) k |= kKindCanvasGroup;
    if (dynamic_cast<const RectMask*>(&b)) k |= kKindRectMask;
    if (dynamic_cast<const Collider*>(&b)) k |= kKindCollider;
    return k;
}

}  // namespace

Node::Node(Scene* scene, std::string name) : scene_(scene), name_(std::move(name)) {}

Node::~Node() = default;

Node* Node::CreateChild(std::string name) {
    auto owned = std::unique_ptr<Node>(new Node(scene_, std::move(name)));
    Node* raw = owned.get();
    raw->parent_ = this;
    // Copied once; a later layer change on the parent reaches existing children only through a
    // recursive SetLayer.
    raw->layer_ = layer_;
    // A child made under a dying node is dying too, so its behaviours are never enabled.
    if (destroying_) raw->destroying_ = true;
    children_.push_back(std::move(owned));
    scene_->TreeChanged();
    return raw;
}

// Hands ownership to the caller, who must keep the result or the subtree is deleted. Returns null
// if the node is not a direct child.
std::unique_ptr<Node> Node::Release(Node* child) {
    auto it = std::find_if(children_.begin(), children_.end(), [&](auto& c) { return c.get() == child; });
    if (it == children_.end()) return nullptr;
    auto owned = std::move(*it);
    children_.erase(it);
    owned->parent_ = nullptr;
    scene_->TreeChanged();
    return owned;
}

// A node counts as its own descendant, which lets SetParent refuse a move under itself with the
// same test.
bool Node::IsDescendantOf(const Node* ancestor) const {
    for (const Node* n = this; n; n = n->parent_)
        if (n == ancestor) return true;
    return false;
}

void Node::SetParent(Node* parent, bool worldPositionStays) {
    // The root never moves, and every other node always has a parent.
    if (!parent || !parent_ || parent == parent_) return;
    if (parent->IsDescendantOf(this) || &parent->scene() != scene_) {
        Log::Error("[Engine] Refused to move node '" + name_ + "' under '" + parent->name_ +
                   "': it is the node itself, below it, or in another scene");
        return;
    }
    // Read before the move, because world values are derived from the current chain of parents.
    Vector3 worldPos = position();
    float worldRot = rotation();
    Vector2 worldScale = LocalToWorld().Scale();
    auto owned = parent_->Release(this);
    owned->parent_ = parent;
    parent->children_.push_back(std::move(owned));
    scene_->TreeChanged();
    if (worldPositionStays) {
        Vector2 ps = parent->LocalToWorld().Scale();
        // World scale 2 under a parent of scale 4 becomes local 0.5. A parent scale of zero yields
        // 0 instead of a division by zero.
        SetLocalScale(Vector3{ps.x != 0 ? worldScale.x / ps.x : 0, ps.y != 0 ? worldScale.y / ps.y : 0, localScale_.z});
        SetRotation(worldRot);
        SetPosition(worldPos);
    }
    // Moving into a dying subtree makes this node die with it; RefreshActivity then sends the
    // OnDisable hooks.
    if (parent->destroying_ && !destroying_) MarkDestroying();
    RefreshActivity();
}

// Matches one path part per level against direct children, the first of equal names winning. "a/b"
// takes child a, then its child b; a missing part gives null, and a trailing slash asks for a
// child with an empty name.
Node* Node::Find(const std::string& path) const {
    const Node* current = this;
    size_t start = 0;
    while (current && start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        const Node* next = nullptr;
        for (auto& c : current->children_)
            if (c->name_ == part) { next = c.get(); break; }
        current = next;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return const_cast<Node*>(current);
}

int Node::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto& siblings = parent_->children_;
    for (size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i].get() == this) return static_cast<int>(i);
    return 0;
}

void Node::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    int from = GetSiblingIndex();
    // The index is the final position, counted after the node is taken out: moving A to 2 in A B C
    // D gives B C A D. Out-of-range values go to the nearest end.
    int to = std::clamp(index, 0, static_cast<int>(siblings.size()) - 1);
    auto owned = std::move(siblings[from]);
    siblings.erase(siblings.begin() + from);
    siblings.insert(siblings.begin() + to, std::move(owned));
    scene_->TreeChanged();
}

// With a RectTransform, x and y come from its layout and the stored copy supplies only z.
Vector3 Node::localPosition() const {
    if (rect_) {
        Vector2 p = rect_->LayoutLocalPosition();
        return {p.x, p.y, localPosition_.z};
    }
    return localPosition_;
}

void Node::SetLocalPosition(Vector3 p) {
    if (rect_) rect_->SetFromLocalPosition(p.xy());
    localPosition_ = p;
}

Affine2 Node::LocalMatrix() const {
    return Affine2::Compose(localPosition().xy(), localRotation_, localScale_.xy());
}

Affine2 Node::LocalToWorld() const {
    Affine2 m = LocalMatrix();
    // The parent's matrix goes on the left, so the local transform is applied first. Nothing is
    // cached, so the cost grows with depth.
    for (const Node* n = parent_; n; n = n->parent_) m = n->LocalMatrix() * m;
    return m;
}

Vector3 Node::position() const {
    Vector2 p = parent_ ? parent_->LocalToWorld().Apply(localPosition().xy()) : localPosition().xy();
    // Depth is not accumulated: a node's local z is also its world z, and SetPosition stores it
    // unchanged.
    return {p.x, p.y, localPosition_.z};
}

void Node::SetPosition(Vector3 world) {
    Vector2 local = parent_ ? parent_->WorldToLocal().Apply(world.xy()) : world.xy();
    SetLocalPosition({local.x, local.y, world.z});
}

// Adds the angles up the chain without wrapping, so 350 under a parent at 20 gives 370.
// SetRotation subtracts the same sum.
float Node::rotation() const {
    float r = localRotation_;
    for (const Node* n = parent_; n; n = n->parent_) r += n->localRotation_;
    return r;
}

void Node::SetRotation(float worldDegrees) {
    localRotation_ = worldDegrees - (parent_ ? parent_->rotation() : 0.0f);
}

bool Node::activeInHierarchy() const {
    for (const Node* n = this; n; n = n->parent_)
        if (!n->activeSelf_) return false;
    return true;
}

void Node::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    scene_->TreeChanged();
    RefreshActivity();
}

// Brings this subtree's hooks in line with its current state. It can be called at any time, since
// a behaviour already told its state is passed over.
void Node::RefreshActivity() {
    bool live = activeInHierarchy() && !destroying_;
    // Hooks may change the list; walk by index and re-check the bound.
    for (size_t i = 0; i < behaviours_.size(); ++i) {
        Behaviour* b = behaviours_[i].get();
        bool want = live && b->enabled_ && !b->destroyed_;
        if (want == b->notifiedActive_) continue;
        // Set before the hook runs, so a hook that triggers another refresh does not receive the
        // same notification again.
        b->notifiedActive_ = want;
        scene_->TreeChanged();
        if (want)
            SafeCall("OnEnable", [&] { b->OnEnable(); });
        else
            SafeCall("OnDisable", [&] { b->OnDisable(); });
    }
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->RefreshActivity();
}

void Node::Attach(std::unique_ptr<Behaviour> behaviour) {
    Behaviour* b = behaviour.get();
    b->node_ = this;
    b->kinds_ = KindsOf(*b);
    kinds_ |= b->kinds_;
    behaviours_.push_back(std::move(behaviour));
    scene_->TreeChanged();
    // Only the first RectTransform becomes the node's rect. It is handed the stored position
    // because localPosition() reads from it from here on.
    if (auto* rect = dynamic_cast<RectTransform*>(b); rect && !rect_) {
        rect_ = rect;
        rect->AdoptLocalPosition(localPosition_.xy());
    }
    // Runs even on an inactive node, after node_, the kind bits and rect_ are set, so the hook can
    // use them.
    SafeCall("Awake", [&] { b->Awake(); });
    bool want = activeInHierarchy() && !destroying_ && b->enabled_;
    // Awake may already have caused a refresh that sent OnEnable, so the flag is checked again.
    if (want && !b->notifiedActive_) {
        b->notifiedActive_ = true;
        scene_->TreeChanged();
        SafeCall("OnEnable", [&] { b->OnEnable(); });
    }
}

void Node::Destroy() {
    // The root cannot be destroyed, and a node already dying, alone or with its parent, is not
    // queued twice.
    if (destroying_ || !parent_) return;
    MarkDestroying();
    scene_->QueueDestroy(this);
}

// Sets flags only; no hook runs here and the nodes stay in the tree.
void Node::MarkDestroying() {
    destroying_ = true;
    scene_->TreeChanged();
    for (auto& c : children_) c->MarkDestroying();
}

void Node::SetLayer(int layer, bool recursive) {
    // Out-of-range layers are clamped, so 40 becomes 31.
    layer_ = std::clamp(layer, 0, 31);
    if (recursive)
        for (auto& c : children_) c->SetLayer(layer, true);
}

void Node::BumpGeneration() {
    ++generation_;
    for (auto& c : children_) c->BumpGeneration();
}

// Goes children first, so a parent's OnDestroy runs after those below it. OnDisable comes before
// OnDestroy, and only for a behaviour last told it was active.
void Node::RunDestroyHooks() {
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->RunDestroyHooks();
    for (size_t i = 0; i < behaviours_.size(); ++i) {
        Behaviour* b = behaviours_[i].get();
        if (b->destroyed_) continue;
        if (b->notifiedActive_) {
            b->notifiedActive_ = false;
            scene_->TreeChanged();
            SafeCall("OnDisable", [&] { b->OnDisable(); });
        }
        // Set before the hook, so a repeated pass skips this behaviour and OnDestroy is sent at
        // most once from here.
        b->destroyed_ = true;
        SafeCall("OnDestroy", [&] { b->OnDestroy(); });
    }
}

}  // namespace lexiloop
