/*
 * Moves pooled icons from a source to a counter on timed sequences and runs callbacks when they
 * land. CreateTween starts a burst whose icons share one landing count, while the gem, candy and
 * flower methods go through CreateCollectibleTween with one icon each. Bursts choose their target
 * from the game state in GetTargetPosition, collectibles name theirs, and both end in GetTarget,
 * which prefers a registered node over a default point. The target's position is read once when a
 * flight is created, so a counter that moves later is not followed.
 */
#include "shell/rewards/TweenManager.h"

#include <algorithm>
#include <memory>

#include "core/flow/GameStateManager.h"
#include "platform/engine/Engine.h"
#include "services/utils/Utils.h"
#include "shell/audio/AudioManager.h"
#include "shell/popups/PopupManager.h"
#include "shell/rewards/TweenItem.h"

namespace lexiloop {

TweenManager* TweenManager::Instance = nullptr;

namespace {

float Uniform(float from, float to) {
    return from + (to - from) * static_cast<float>(Utils::rng().NextDouble());
}

// The result indexes two arrays of nine, so each TweenTarget value must stay within 0 to 8.
size_t Index(TweenTarget target) { return static_cast<size_t>(target); }

}  // namespace

TweenManager::TweenManager(Engine& engine)
    : tweenItemTemplate(TweenItem::Template("TweenItem")),
      candyTweenItemTemplate(TweenItem::Template("CandyTweenItem")),
      gemTweenItemTemplate(TweenItem::Template("GemTweenItem")),
      flowerTweenItemTemplate(TweenItem::Template("FlowerTweenItem")),
      // Gems from the left swing out further left before turning in; from the right they cut in
      // past the counter and drift back. Candies hang back, then sweep across late.
      GemXCurveLeft(AnimationCurve::Smooth({{0, 0}, {0.35f, -0.3f}, {1, 1}})),
      GemXCurveRight(AnimationCurve::Smooth({{0, 0}, {0.6f, 1.25f}, {1, 1}})),
      CandyXCurve(AnimationCurve::Smooth({{0, 0}, {0.45f, 0.1f}, {1, 1}})),
      engine_(engine) {
    TweenRoot = engine.scene().root().CreateChild("TweenRoot");
    // Where the counters sit on the portrait screen until the screens register their own nodes.
    struct Default {
        TweenTarget target;
        Vector3 position;
    };
    // One entry per array slot. A target left out would have a null default, and GetTargetPosition
    // would dereference it whenever no live node is registered.
    const Default defaults[] = {
        {TweenTarget::CoinTarget, {1.9f, 4.45f, 0}},         {TweenTarget::HintTarget, {2.15f, -2.3f, 0}},
        {TweenTarget::DartTarget, {2.15f, -3.5f, 0}},        {TweenTarget::MultipleHintTarget, {-2.15f, -2.3f, 0}},
        {TweenTarget::WisdomTargetIntro, {0, 2.2f, 0}},      {TweenTarget::WisdomTargetResults, {0, 3.3f, 0}},
        {TweenTarget::CandyTarget, {-1.9f, 4.45f, 0}},       {TweenTarget::FlowerTarget, {-1.9f, 4.45f, 0}},
        {TweenTarget::GemTarget, {-1.9f, 4.45f, 0}},
    };
    // The points sit under a child of their own that has no TweenItem, so FlyingCount passes over
    // them.
    Node* targets = TweenRoot->CreateChild("Targets");
    for (const auto& d : defaults) {
        Node* node = targets->CreateChild();
        node->SetLocalPosition(d.position);
        defaultTargets_[Index(d.target)] = node;
    }
}

TweenManager::~TweenManager() {
    // Destroying the root takes the default points and the icons below it along; it may already
    // have been destroyed by then.
    if (!TweenRoot->isDestroyed()) TweenRoot->Destroy();
}

void TweenManager::SetTarget(TweenTarget target, Node* node) {
    targets_[Index(target)].clear();
    if (node) targets_[Index(target)].emplace_back(node);
}

void TweenManager::PushTarget(TweenTarget target, Node* node) {
    // Removing first moves a node that is pushed again to the end: pushing A, B, A leaves B, A.
    RemoveTarget(target, node);
    if (node) targets_[Index(target)].emplace_back(node);
}

void TweenManager::RemoveTarget(TweenTarget target, Node* node) {
    auto& nodes = targets_[Index(target)];
    // Entries whose node has died go too, so the list stays as short as the screens that use it.
    std::erase_if(nodes, [node](const Weak<Node>& n) { return !n.Get() || n.Get() == node; });
}

Node* TweenManager::GetTarget(TweenTarget target) const {
    const auto& nodes = targets_[Index(target)];
    // Dead entries are only skipped here, since this method is const; RemoveTarget erases them.
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it)
        if (Node* node = it->Get(); node && !node->isDestroyed()) return node;
    return defaultTargets_[Index(target)];
}

size_t TweenManager::FlyingCount() const {
    size_t count = 0;
    for (size_t i = 0; i < TweenRoot->childCount(); ++i)
        if (TweenRoot->child(i)->GetComponent<TweenItem>() && TweenRoot->child(i)->activeSelf()) ++count;
    return count;
}

Vector3 TweenManager::GetTargetPosition(InventoryType type) const {
    const GameState state = GameStateManager::Instance ? GameStateManager::Instance->GetState() : GameState::None;
    const bool popup = PopupManager::Instance && PopupManager::Instance->IsAnyPopupVisible();
    const bool shell = state == GameState::Intro || state == GameState::Results;
    // The fallback when a case below does not apply: Hint goes to the coin counter in Results, and
    // so does Gem in Intro. An open popup redirects only Wisdom.
    TweenTarget target = TweenTarget::CoinTarget;
    switch (type) {
        case InventoryType::Wisdom:
            if (state == GameState::Intro && !popup) target = TweenTarget::WisdomTargetIntro;
            else if (state == GameState::Results && !popup) target = TweenTarget::WisdomTargetResults;
            break;
        case InventoryType::Hint:
            if (!shell) target = TweenTarget::HintTarget;
            break;
        case InventoryType::MultipleHint:
            if (!shell) target = TweenTarget::MultipleHintTarget;
            break;
        case InventoryType::Dart:
            if (!shell) target = TweenTarget::DartTarget;
            break;
        case InventoryType::Candy:
            if (state != GameState::Intro) target = TweenTarget::CandyTarget;
            break;
        case InventoryType::Flower:
            if (state != GameState::Intro) target = TweenTarget::FlowerTarget;
            break;
        case InventoryType::Gem:
            if (state != GameState::Intro) target = TweenTarget::GemTarget;
            break;
        default: break;
    }
    return GetTarget(target)->position();
}

void TweenManager::CreateTween(const InventoryData& inventoryData, Vector3 fromPosition,
                               std::function<void()> onFirstComplete, std::function<void()> onAllComplete,
                               float randomSpreadPower) {
    CreateTween(inventoryData.type, fromPosition, inventoryData.amount, std::move(onFirstComplete),
                std::move(onAllComplete), randomSpreadPower);
}

void TweenManager::CreateTween(InventoryType type, Vector3 fromPosition, int amount,
                               std::function<void()> onFirstComplete, std::function<void()> onAllComplete,
                               float randomSpreadPower) {
    if (type == InventoryType::Coin && AudioManager::Instance) AudioManager::Instance->PlaySound(AudioManager::coinTweenStart);
    // Icons match the amount only up to the cap: 12 coins give 12 icons and 500 give 30, while 40
    // Wisdom gives a single one. Zero or less gives none, and then neither callback runs.
    const int count = type == InventoryType::Wisdom ? (amount > 0 ? 1 : 0) : std::clamp(amount, 0, MAX_ICONS);
    if (count == 0) return;

    struct Burst {
        int count = 0;
        int landed = 0;
        std::function<void()> onFirstComplete, onAllComplete;
    };
    // Shared by the completion handlers of all the icons, which finish at different times after
    // this call has returned.
    auto burst = std::make_shared<Burst>(Burst{count, 0, std::move(onFirstComplete), std::move(onAllComplete)});
    const Vector3 target = GetTargetPosition(type);
    TweenRunner& tweens = engine_.tweens();
    ObjectPool& pool = engine_.pool();

    for (int i = 0; i < count; ++i) {
        Node* icon = pool.Get(tweenItemTemplate, fromPosition, TweenRoot);
        icon->SetLocalScale(1.5f);
        icon->GetComponent<TweenItem>()->Init(type);
        Vector3 spread{Uniform(-1, 1), Uniform(-1, 1), 0};
        // A random direction with a length of 0.25 to 1 times the power. A lone icon gets no
        // spread and stays at the source until it leaves.
        spread = spread.Normalized() * Uniform(0.25f, 1) * (count == 1 ? 0 : randomSpreadPower);
        const float start = Uniform(0, 0.15f);

        // With start at 0.1 the icon spreads out until 0.35, waits until 0.6 and reaches the
        // target at 1.35, shrinking over the last 0.25. The random start makes the icons of a
        // burst land at slightly different times.
        auto flight = tweens.Sequence();
        flight->Insert(start, tweens.Move(icon, fromPosition + spread, 0.25f));
        flight->Insert(start + 0.5f, tweens.Move(icon, target, 0.75f)->SetEase(Ease::InSine));
        flight->Insert(start + 1.0f, tweens.Scale(icon, 1.0f, 0.25f)->SetEase(Ease::InSine));
        Weak<Node> weakIcon = icon;
        flight->OnComplete([this, weakIcon, burst, type] {
            // The node may have been destroyed during the flight; the landing is counted either
            // way.
            if (Node* n = weakIcon.Get()) engine_.pool().Return(n);
            const int landed = ++burst->landed;
            if (landed == 1) {
                if (type == InventoryType::Coin && AudioManager::Instance)
                    AudioManager::Instance->PlaySound(AudioManager::coinTweenEnd);
                if (burst->onFirstComplete) burst->onFirstComplete();
                // A single icon is both first and last, so both callbacks run here, in that order.
                // The branch below cannot catch it, because landed is 1.
                if (burst->count == 1 && burst->onAllComplete) burst->onAllComplete();
            } else if (landed == burst->count && burst->onAllComplete) {
                burst->onAllComplete();
            }
        });
    }
}

void TweenManager::CreateGemTween(Vector3 fromPosition, bool fromLeft, std::function<void()> onComplete) {
    CreateCollectibleTween(gemTweenItemTemplate, InventoryType::Gem, TweenTarget::GemTarget, fromPosition,
                           fromLeft ? &GemXCurveLeft : &GemXCurveRight, std::move(onComplete));
}

void TweenManager::CreateCandyTween(Vector3 fromPosition, std::function<void()> onComplete) {
    CreateCollectibleTween(candyTweenItemTemplate, InventoryType::Candy, TweenTarget::CandyTarget, fromPosition,
                           &CandyXCurve, std::move(onComplete));
}

void TweenManager::CreateFlowerTween(Vector3 fromPosition, std::function<void()> onComplete) {
    CreateCollectibleTween(flowerTweenItemTemplate, InventoryType::Flower, TweenTarget::FlowerTarget, fromPosition,
                           nullptr, std::move(onComplete));
}

// A null xCurve means a straight flight. Unlike a burst icon, this one starts at scale 0 and grows
// where it stands before it leaves at 0.5.
void TweenManager::CreateCollectibleTween(const NodeTemplate& tmpl, InventoryType type, TweenTarget target,
                                          Vector3 fromPosition, const AnimationCurve* xCurve,
                                          std::function<void()> onComplete) {
    Node* icon = engine_.pool().Get(tmpl, fromPosition, TweenRoot);
    icon->SetLocalScale(0.0f);
    icon->GetComponent<TweenItem>()->Init(type);
    const Vector3 to = GetTarget(target)->position();
    TweenRunner& tweens = engine_.tweens();

    auto flight = tweens.Sequence();
    flight->Insert(0, tweens.Scale(icon, 1.5f, 0.25f)->SetEase(Ease::InSine));
    if (xCurve) {
        // Splitting x from y is what bends the path, as only x follows the curve. Going from x 0
        // to x 2, a curve value of -0.3 puts the icon at -0.6, and one of 1.25 puts it at 2.5,
        // past the target.
        flight->Insert(0.5f, tweens.MoveX(icon, to.x, 0.75f)->SetEase(*xCurve));
        flight->Insert(0.5f, tweens.MoveY(icon, to.y, 0.75f)->SetEase(Ease::Linear));
        flight->Insert(1.1f, tweens.Scale(icon, 0.5f, 0.15f)->SetEase(Ease::InSine));
    } else {
        flight->Insert(0.5f, tweens.Move(icon, to, 0.75f)->SetEase(Ease::InSine));
        // This shrink runs to 1.35 although the move ends at 1.25, so the callback comes 0.1 later
        // than on a curved flight.
        flight->Insert(1.1f, tweens.Scale(icon, 0.5f, 0.25f)->SetEase(Ease::InSine));
    }
    Weak<Node> weakIcon = icon;
    flight->OnComplete([this, weakIcon, callback = std::move(onComplete)] {
        if (Node* n = weakIcon.Get()) engine_.pool().Return(n);
        if (callback) callback();
    });
}

}  // namespace lexiloop
