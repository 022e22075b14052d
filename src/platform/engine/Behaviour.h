#pragma once

#include "platform/engine/Weak.h"

namespace lexiloop {

class Node;
class Engine;

// Engine part kinds, found once when a behaviour is attached so per-frame passes need no casts.
enum BehaviourKind : unsigned {
    kKindRenderable = 1u << 0,
    kKindCanvas = 1u << 1,
    kKindAnimator = 1u << 2,
    kKindListLayout = 1u << 3,
    kKindGridLayout = 1u << 4,
    kKindGraphic = 1u << 5,
    kKindCanvasGroup = 1u << 6,
    kKindRectMask = 1u << 7,
    kKindCollider = 1u << 8,
};

// Base of everything attached to a node: game behaviours and the engine's own parts (sprite,
// text, camera, UI widgets). The node owns it. Hooks are called by the engine only: Awake once
// when attached, OnEnable/OnDisable when "enabled and active in hierarchy" changes, Start once
// before the first Update, Update every frame while enabled, OnDestroy when the node is destroyed.
class Behaviour {
public:
    Behaviour() = default;
    Behaviour(const Behaviour&) = delete;
    Behaviour& operator=(const Behaviour&) = delete;
    virtual ~Behaviour() = default;

    Node& node() const { return *node_; }
    Engine& engine() const;
    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const { return notifiedActive_; }
    bool isDestroyed() const { return destroyed_; }
    const LifeToken& lifeToken() const { return token_; }
    unsigned kinds() const { return kinds_; }

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    virtual void Update(float dt) {}
    virtual void OnDestroy() {}
    // Parts the engine advances in a phase of their own (animations) skip the behaviour pass.
    virtual bool UpdatesInOwnPhase() const { return false; }

private:
    friend class Node;
    friend class Scene;
    Node* node_ = nullptr;
    bool enabled_ = true;
    bool notifiedActive_ = false;
    bool started_ = false;
    bool destroyed_ = false;
    unsigned kinds_ = 0;
    LifeToken token_;
};

}  // namespace lexiloop
