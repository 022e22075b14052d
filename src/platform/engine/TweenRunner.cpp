/*
 * Builds tweens over nodes, UI parts and materials, and advances them step by step. Most factories
 * wrap a getter and a setter in a property tween through To, which links it to a node if there is
 * one and registers it. Registered tweens wait in added_ until the next Step moves them to
 * running_, so callbacks can create tweens without disturbing the loop. Killing only marks a
 * tween; Step removes it from the list when its loop is over.
 */
#include "platform/engine/TweenRunner.h"

#include <algorithm>

#include "platform/Log.h"
#include "platform/engine/Dispatch.h"

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"

namespace lexiloop {

// Every tween passes through here, even one that is later nested; Step sorts those out by their
// parent_.
void TweenRunner::Register(const TweenPtr& tween) {
    tween->manager_ = this;
    added_.push_back(tween);
}

SequencePtr TweenRunner::Sequence() {
    auto seq = std::shared_ptr<lexiloop::Sequence>(new lexiloop::Sequence());
    Register(seq);
    return seq;
}

// The delay is the position of a callback inside an otherwise empty sequence, so killing the
// returned sequence before then cancels the call.
SequencePtr TweenRunner::DelayedCall(float seconds, std::function<void()> callback, TimeMode mode, Node* link) {
    auto seq = Sequence();
    seq->InsertCallback(seconds, std::move(callback));
    seq->SetUpdate(mode);
    if (link) seq->SetLink(link);
    return seq;
}

// Callers get a killed tween instead of null, so chained calls such as SetEase or OnComplete still
// work. It is never registered, so no Step reaches it and its completion does not run.
TweenPtr TweenRunner::Refused(const char* what) {
    Log::Error(std::string("[TweenRunner] ") + what + " of nothing: no tween made");
    auto dead = std::make_shared<PropertyTween<float>>([] { return 0.0f; }, [](const float&) {}, 0.0f, 0.0f);
    dead->Kill();
    return dead;
}

TweenPtr TweenRunner::Move(Node* node, Vector3 world, float duration) {
    if (!node) return Refused("Move");
    // The lambdas hold a raw node pointer. Passing the node as the link as well is what protects
    // them, since Step checks the link before it calls Goto.
    return To<Vector3>([node] { return node->position(); }, [node](const Vector3& v) { node->SetPosition(v); }, world,
                       duration, node);
}

TweenPtr TweenRunner::MoveX(Node* node, float worldX, float duration) {
    if (!node) return Refused("MoveX");
    return To<float>([node] { return node->position().x; },
                     [node](const float& x) {
                         // The position is read afresh on each write so that only x changes. A
                         // MoveY on the same node can therefore run at the same time.
                         Vector3 p = node->position();
                         node->SetPosition({x, p.y, p.z});
                     },
                     worldX, duration, node);
}

TweenPtr TweenRunner::MoveY(Node* node, float worldY, float duration) {
    if (!node) return Refused("MoveY");
    return To<float>([node] { return node->position().y; },
                     [node](const float& y) {
                         Vector3 p = node->position();
                         node->SetPosition({p.x, y, p.z});
                     },
                     worldY, duration, node);
}

TweenPtr TweenRunner::LocalMove(Node* node, Vector3 local, float duration) {
    if (!node) return Refused("LocalMove");
    return To<Vector3>([node] { return node->localPosition(); },
                       [node](const Vector3& v) { node->SetLocalPosition(v); }, local, duration, node);
}

TweenPtr TweenRunner::Scale(Node* node, Vector3 scale, float duration) {
    if (!node) return Refused("Scale");
    return To<Vector3>([node] { return node->localScale(); }, [node](const Vector3& v) { node->SetLocalScale(v); },
                       scale, duration, node);
}

TweenPtr TweenRunner::Rotate(Node* node, float localDegrees, float duration) {
    if (!node) return Refused("Rotate");
    return To<float>([node] { return node->localRotation(); }, [node](const float& r) { node->SetLocalRotation(r); },
                     localDegrees, duration, node);
}

TweenPtr TweenRunner::AnchorPos(RectTransform* rect, Vector2 anchored, float duration) {
    if (!rect) return Refused("AnchorPos");
    // The lambdas use the rect itself, while the link is to the node that owns it.
    return To<Vector2>([rect] { return rect->anchoredPosition; }, [rect](const Vector2& v) { rect->anchoredPosition = v; },
                       anchored, duration, &rect->node());
}

TweenPtr TweenRunner::AnchorPosX(RectTransform* rect, float x, float duration) {
    if (!rect) return Refused("AnchorPosX");
    return To<float>([rect] { return rect->anchoredPosition.x; }, [rect](const float& v) { rect->anchoredPosition.x = v; },
                     x, duration, &rect->node());
}

TweenPtr TweenRunner::AnchorPosY(RectTransform* rect, float y, float duration) {
    if (!rect) return Refused("AnchorPosY");
    return To<float>([rect] { return rect->anchoredPosition.y; }, [rect](const float& v) { rect->anchoredPosition.y = v; },
                     y, duration, &rect->node());
}

TweenPtr TweenRunner::Color(IColorTarget* target, lexiloop::Color color, float duration) {
    if (!target) return Refused("Color");
    return To<lexiloop::Color>([target] { return target->GetColor(); },
                               [target](const lexiloop::Color& c) { target->SetColor(c); }, color, duration,
                               &target->ColorNode());
}

TweenPtr TweenRunner::Fade(IColorTarget* target, float alpha, float duration) {
    if (!target) return Refused("Fade");
    // Only alpha is animated; the setter takes the target's current colour each time, so a colour
    // change made elsewhere during the fade is kept.
    return To<float>([target] { return target->GetColor().a; },
                     [target](const float& a) { target->SetColor(target->GetColor().WithAlpha(a)); }, alpha, duration,
                     &target->ColorNode());
}

TweenPtr TweenRunner::Fade(CanvasGroup* group, float alpha, float duration) {
    if (!group) return Refused("Fade");
    return To<float>([group] { return group->alpha; }, [group](const float& a) { group->alpha = a; }, alpha, duration,
                     &group->node());
}

TweenPtr TweenRunner::MaterialColor(const std::shared_ptr<Material>& material, std::string property,
                                     lexiloop::Color color, float duration) {
    if (!material) return Refused("MaterialColor");
    // A material has no node to link to, so a weak pointer stands guard instead. The tween does
    // not keep the material alive, and once it is gone the setter does nothing while the tween
    // runs on to its end.
    std::weak_ptr<Material> weak = material;
    // An unknown property is logged, but the tween is still made and registered.
    if (material && !material->HasProperty(property))
        Log::Error("[TweenRunner] Material has no colour '" + property + "'");
    return To<lexiloop::Color>(
        [weak, property] {
            auto m = weak.lock();
            return m ? m->GetColor(property) : lexiloop::Color{};
        },
        [weak, property](const lexiloop::Color& c) {
            if (auto m = weak.lock()) m->SetColor(property, c);
        },
        color, duration, nullptr);
}

TweenPtr TweenRunner::SliderValue(Slider* slider, float value, float duration) {
    if (!slider) return Refused("SliderValue");
    return To<float>([slider] { return slider->value(); }, [slider](const float& v) { slider->SetValue(v); }, value,
                     duration, &slider->node());
}

TweenPtr TweenRunner::Float(std::function<float()> getter, std::function<void(float)> setter, float target,
                             float duration, Node* link) {
    // The wrapper only adapts the signature, as To expects a setter that takes a const reference.
    return To<float>(std::move(getter), [setter = std::move(setter)](const float& v) { setter(v); }, target, duration,
                     link);
}

// Searches both lists, so a tween made since the last Step is found too. Nothing is erased here,
// which makes the call usable from a callback while Step is looping.
void TweenRunner::KillTweensOf(const Node* node) {
    for (auto* list : {&running_, &added_})
        for (auto& t : *list)
            if (t->IsLinkedTo(node)) t->Kill();
}

void TweenRunner::KillAll() {
    for (auto* list : {&running_, &added_})
        for (auto& t : *list) t->Kill();
}

// A tween made between two steps gets the whole delta of the next one, while a tween made by a
// callback during a step first moves in the step after.
void TweenRunner::Step(double gameDelta, double realDelta) {
    for (auto& t : added_)
        if (!t->parent_) running_.push_back(t);
    // Nested tweens are dropped from the list here, because their sequence drives them.
    added_.clear();
    // Callbacks may create or kill tweens: new ones wait in added_, killed ones are skipped.
    for (size_t i = 0; i < running_.size(); ++i) {
        // This copy of the shared pointer keeps the tween alive while its callbacks run.
        TweenPtr tween = running_[i];
        // The parent is checked again because a tween may have been nested after it entered
        // running_.
        if (!tween->IsActive() || tween->parent_) continue;
        if (!tween->LinksAlive()) {
            tween->Kill();
            continue;
        }
        // A paused tween gathers no time, so it resumes exactly where it stopped.
        if (tween->paused_) continue;
        tween->elapsed_ += tween->timeMode_ == TimeMode::Real ? realDelta : gameDelta;
        try {
            tween->Goto(tween->elapsed_);
        } catch (...) {
            // A throwing getter or setter leaves the tween half applied: it stops here.
            ReportEscapedException("tween", std::current_exception());
            tween->Kill();
            continue;
        }
        // Completion is tested after Goto has rendered the final value, so the callback sees the
        // finished state.
        tween->FinishIfDone();
    }
    // Erasing waits until the loop is over, so the indexes above stay valid.
    std::erase_if(running_, [](const TweenPtr& t) { return !t->IsActive() || t->parent_; });
}

// Counts paused tweens and those still waiting for their first step, but not nested ones.
size_t TweenRunner::runningCount() const {
    size_t n = 0;
    for (auto* list : {&running_, &added_})
        for (auto& t : *list)
            if (t->IsActive() && !t->parent_) ++n;
    return n;
}

}  // namespace lexiloop
