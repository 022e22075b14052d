#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Affine2.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Vector3.h"
#include "platform/engine/Weak.h"

namespace lexiloop {

class Scene;
class RectTransform;

// One object of the scene tree. A node owns its children and its behaviours; its parent pointer
// does not own. It has a local position, rotation (degrees about the view axis) and scale, and an
// active flag. A node whose parent has a RectTransform-driven layout (UI) keeps its position in
// that layout. Destruction is deferred to the end of the frame; from the moment Destroy() is
// called the node counts as dead for tweens, routines and handles bound to it.
class Node {
public:
    ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    Scene& scene() const { return *scene_; }
    const LifeToken& lifeToken() const { return token_; }

    // Tree.
    Node* parent() const { return parent_; }
    Node* CreateChild(std::string name = {});
    // Moves this node under `parent` (which must be in the same scene and not below this node).
    // With worldPositionStays the world position, rotation and scale are kept.
    void SetParent(Node* parent, bool worldPositionStays = false);
    size_t childCount() const { return children_.size(); }
    Node* child(size_t index) const { return children_[index].get(); }
    // A direct child by name, or a path of names separated by '/'; null when absent.
    Node* Find(const std::string& path) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling() { SetSiblingIndex(1 << 30); }
    bool IsDescendantOf(const Node* ancestor) const;

    // Transform.
    Vector3 localPosition() const;
    void SetLocalPosition(Vector3 p);
    float localRotation() const { return localRotation_; }
    void SetLocalRotation(float degrees) { localRotation_ = degrees; }
    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(Vector3 s) { localScale_ = s; }
    void SetLocalScale(float s) { localScale_ = {s, s, s}; }
    Vector3 position() const;
    void SetPosition(Vector3 world);
    float rotation() const;
    void SetRotation(float worldDegrees);
    Affine2 LocalMatrix() const;
    Affine2 LocalToWorld() const;
    Affine2 WorldToLocal() const { return LocalToWorld().Inverse(); }

    // Activity.
    bool activeSelf() const { return activeSelf_; }
    void SetActive(bool active);
    bool activeInHierarchy() const;

    // Behaviours and parts.
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = owned.get();
        Attach(std::move(owned));
        return raw;
    }
    template <class T>
    T* GetComponent() const {
        for (auto& b : behaviours_)
            if (auto* t = dynamic_cast<T*>(b.get())) return t;
        return nullptr;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const Node* n = this; n; n = n->parent_)
            if (auto* t = n->GetComponent<T>()) return t;
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeSelf_) return;
        for (auto& b : behaviours_)
            if (auto* t = dynamic_cast<T*>(b.get())) out.push_back(t);
        for (auto& c : children_) c->GetComponentsInChildren(out, includeInactive);
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        std::vector<T*> all;
        GetComponentsInChildren(all, includeInactive);
        return all.empty() ? nullptr : all.front();
    }
    const std::vector<std::unique_ptr<Behaviour>>& behaviours() const { return behaviours_; }
    // Whether a behaviour of one of these BehaviourKinds is attached here.
    bool HasKind(unsigned kinds) const { return (kinds_ & kinds) != 0; }
    // The first part of a kind on this node; T must be the class of that kind.
    template <class T>
    T* FindKind(unsigned kind) const {
        if (!HasKind(kind)) return nullptr;
        for (auto& b : behaviours_)
            if (b->kinds() & kind) return static_cast<T*>(b.get());
        return nullptr;
    }
    // Every part of a kind in this subtree, in tree order (cast-free; used by the frame passes).
    template <class T>
    void CollectKind(unsigned kind, std::vector<T*>& out, bool includeInactive) const {
        if ((!includeInactive && !activeSelf_) || destroying_) return;
        if (HasKind(kind))
            for (auto& b : behaviours_)
                if (b->kinds() & kind) out.push_back(static_cast<T*>(b.get()));
        for (auto& c : children_) c->CollectKind(kind, out, includeInactive);
    }

    // Lifetime. Destroy() is deferred to the end of the frame; safe to call from any callback.
    void Destroy();
    bool isDestroyed() const { return destroying_; }
    // Bumped when the node (or an ancestor) goes back to its pool: work bound to an earlier use of
    // a pooled node must not touch its next use.
    uint32_t generation() const { return generation_; }
    void BumpGeneration();

    RectTransform* rectTransform() const { return rect_; }

    // Cameras draw the layers in their culling mask (0..31); a picture-only copy lives on its own.
    int layer() const { return layer_; }
    void SetLayer(int layer, bool recursive = true);

private:
    friend class Scene;
    friend class Behaviour;
    friend class RectTransform;
    Node(Scene* scene, std::string name);
    void Attach(std::unique_ptr<Behaviour> behaviour);
    void RefreshActivity();
    void MarkDestroying();
    void RunDestroyHooks();
    std::unique_ptr<Node> Release(Node* child);

    Scene* scene_;
    std::string name_;
    Node* parent_ = nullptr;
    std::vector<std::unique_ptr<Node>> children_;
    std::vector<std::unique_ptr<Behaviour>> behaviours_;
    Vector3 localPosition_{};
    float localRotation_ = 0;
    Vector3 localScale_ = Vector3::One();
    bool activeSelf_ = true;
    bool destroying_ = false;
    uint32_t generation_ = 0;
    int layer_ = 0;
    unsigned kinds_ = 0;
    RectTransform* rect_ = nullptr;
    LifeToken token_;
};

}  // namespace lexiloop
