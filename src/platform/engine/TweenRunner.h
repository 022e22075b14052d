#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/IColorTarget.h"
#include "platform/render/Material.h"
#include "platform/engine/PropertyTween.h"
#include "platform/engine/Sequence.h"
#include "platform/engine/Tween.h"

namespace lexiloop {

class RectTransform;
class CanvasGroup;
class Slider;

// Makes and runs tweens. Every factory links the tween to the node it changes, so it dies with
// that node (destroyed or returned to its pool). A new tween starts with the next Step. Owned by
// the Engine; Step is public so tests can drive tweens by hand. (The game's reward flights are
// TweenManager, a class of its own.)
class TweenRunner {
public:
    TweenRunner() = default;
    TweenRunner(const TweenRunner&) = delete;
    TweenRunner& operator=(const TweenRunner&) = delete;

    SequencePtr Sequence();
    // Runs `callback` after `seconds`; linked to `link` when given.
    SequencePtr DelayedCall(float seconds, std::function<void()> callback, TimeMode mode = TimeMode::Game,
                            Node* link = nullptr);

    TweenPtr Move(Node* node, Vector3 world, float duration);
    TweenPtr MoveX(Node* node, float worldX, float duration);
    TweenPtr MoveY(Node* node, float worldY, float duration);
    TweenPtr LocalMove(Node* node, Vector3 local, float duration);
    TweenPtr Scale(Node* node, Vector3 scale, float duration);
    TweenPtr Scale(Node* node, float scale, float duration) { return Scale(node, Vector3{scale, scale, scale}, duration); }
    TweenPtr Rotate(Node* node, float localDegrees, float duration);
    TweenPtr AnchorPos(RectTransform* rect, Vector2 anchored, float duration);
    TweenPtr AnchorPosX(RectTransform* rect, float x, float duration);
    TweenPtr AnchorPosY(RectTransform* rect, float y, float duration);
    TweenPtr Color(IColorTarget* target, lexiloop::Color color, float duration);
    TweenPtr Fade(IColorTarget* target, float alpha, float duration);
    TweenPtr Fade(CanvasGroup* group, float alpha, float duration);
    TweenPtr MaterialColor(const std::shared_ptr<Material>& material, std::string property, lexiloop::Color color,
                           float duration);
    TweenPtr SliderValue(Slider* slider, float value, float duration);
    // A plain float; linked to `link` when given (the setter must not outlive it).
    TweenPtr Float(std::function<float()> getter, std::function<void(float)> setter, float target, float duration,
                   Node* link = nullptr);

    template <class T>
    std::shared_ptr<PropertyTween<T>> To(std::function<T()> getter, std::function<void(const T&)> setter, T target,
                                         float duration, Node* link) {
        auto tween = std::make_shared<PropertyTween<T>>(std::move(getter), std::move(setter), target, duration);
        if (link) tween->SetLink(link);
        Register(tween);
        return tween;
    }

    // Kills the running tweens linked to `node` (their completions do not run).
    void KillTweensOf(const Node* node);
    void KillAll();
    // Advances every running top-level tween by the delta of its time mode.
    void Step(double gameDelta, double realDelta);
    size_t runningCount() const;

private:
    void Register(const TweenPtr& tween);
    TweenPtr Refused(const char* what);
    std::vector<TweenPtr> running_;
    std::vector<TweenPtr> added_;
    bool stepping_ = false;
};

}  // namespace lexiloop
