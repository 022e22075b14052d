#pragma once

#include <array>
#include <functional>
#include <vector>

#include "core/data/InventoryData.h"
#include "platform/engine/AnimationCurve.h"
#include "platform/engine/NodeTemplate.h"
#include "platform/engine/Vector3.h"
#include "platform/engine/Weak.h"
#include "shell/rewards/TweenTarget.h"

namespace lexiloop {

class Engine;
class Node;

// Flies rewards to their counters: a burst of icons per reward, or one collectible icon along its
// curve, calling back as they land so the caller submits its commit when the counter should move.
// Flights are fire-and-forget and outlive the screen that started them. Owns the icon root and
// the default target points; screens register their counters' nodes as targets (borrowed, weak).
class TweenManager {
public:
    static TweenManager* Instance;

    static constexpr int MAX_ICONS = 30;

    explicit TweenManager(Engine& engine);
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    void CreateTween(const InventoryData& inventoryData, Vector3 fromPosition, std::function<void()> onFirstComplete,
                     std::function<void()> onAllComplete, float randomSpreadPower);
    void CreateTween(InventoryType type, Vector3 fromPosition, int amount, std::function<void()> onFirstComplete,
                     std::function<void()> onAllComplete, float randomSpreadPower);
    // Where icons of that type go now, by the game state and whether a popup is up.
    Vector3 GetTargetPosition(InventoryType type) const;
    void CreateGemTween(Vector3 fromPosition, bool fromLeft, std::function<void()> onComplete);
    void CreateCandyTween(Vector3 fromPosition, std::function<void()> onComplete);
    void CreateFlowerTween(Vector3 fromPosition, std::function<void()> onComplete);

    // A screen puts its counter here; icons then fly to that node's position at flight start.
    // Null (or the node dying) goes back to the default point.
    void SetTarget(TweenTarget target, Node* node);
    // For counters that come and go with their screens: the latest shown takes over, and when it
    // goes the one shown before it (still there) takes the place back.
    void PushTarget(TweenTarget target, Node* node);
    void RemoveTarget(TweenTarget target, Node* node);
    Node* GetTarget(TweenTarget target) const;
    // Icons in flight now.
    size_t FlyingCount() const;

    Node* TweenRoot = nullptr;
    NodeTemplate tweenItemTemplate;
    NodeTemplate candyTweenItemTemplate;
    NodeTemplate gemTweenItemTemplate;
    NodeTemplate flowerTweenItemTemplate;
    // The sideways part of collectible flights: 0 at the start, 1 at the target's x.
    AnimationCurve GemXCurveLeft;
    AnimationCurve GemXCurveRight;
    AnimationCurve CandyXCurve;

private:
    void CreateCollectibleTween(const NodeTemplate& tmpl, InventoryType type, TweenTarget target, Vector3 fromPosition,
                                const AnimationCurve* xCurve, std::function<void()> onComplete);

    Engine& engine_;
    std::array<Node*, 9> defaultTargets_{};
    // Per target the registered nodes, latest last.
    std::array<std::vector<Weak<Node>>, 9> targets_{};
};

}  // namespace lexiloop
