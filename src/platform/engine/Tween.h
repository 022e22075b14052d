#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "platform/engine/AnimationCurve.h"
#include "platform/engine/Ease.h"
#include "platform/engine/Node.h"
#include "platform/engine/NodeBinding.h"

namespace lexiloop {

class Tween;
class TweenRunner;
using TweenPtr = std::shared_ptr<Tween>;

enum class TimeMode { Game, Real };    // scaled by the time scale, or not
enum class LoopType { Restart, Yoyo };

// One timed piece of animation: a property change, or a Sequence of pieces. Runs from its
// TweenRunner (from the frame after it is made, unless nested in a sequence, which then drives
// it). Linked to a node it dies quietly with it. Kill() stops it for good and never runs its
// completion; safe to call from inside its own callbacks.
class Tween : public std::enable_shared_from_this<Tween> {
public:
    static constexpr int kInfinite = -1;

    virtual ~Tween() = default;
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    TweenPtr SetEase(Ease ease);
    TweenPtr SetEase(AnimationCurve curve);
    TweenPtr SetDelay(float seconds);
    // `loops` passes in total (kInfinite: forever); Yoyo plays every second pass backwards.
    TweenPtr SetLoops(int loops, LoopType type = LoopType::Restart);
    TweenPtr SetUpdate(TimeMode mode);
    TweenPtr SetLink(Node* node);
    TweenPtr OnComplete(std::function<void()> callback);

    void Kill();
    // Jumps to the end and completes (finite tweens only).
    void Complete();
    void Pause() { paused_ = true; }
    void Play() { paused_ = false; }

    bool IsActive() const { return !killed_ && !completed_; }
    bool IsKilled() const { return killed_; }
    bool IsComplete() const { return completed_; }
    bool IsPlaying() const { return IsActive() && !paused_; }
    float Duration() const { return duration_; }
    double TotalDuration() const;
    double Elapsed() const { return elapsed_; }
    float delay() const { return delay_; }
    TimeMode timeMode() const { return timeMode_; }
    bool IsLinkedTo(const Node* node) const;

protected:
    explicit Tween(float duration) : duration_(duration < 0 ? 0 : duration) {}
    virtual void Startup() {}
    // Renders the span [from, to] of one pass (pass times, already direction-mapped). `includeStart`
    // is set when `from` has not been rendered before (first pass or a restarted one).
    virtual void RenderSpan(double from, double to, bool includeStart) = 0;
    // Puts the nested pieces back at their start for a restarted pass.
    virtual void Rewind() {}
    virtual bool LinksAlive() const;
    virtual void KillNested() {}
    float Eased(float t) const { return curve_ ? curve_->Evaluate(t) : EaseValue(ease_, t); }
    // Moves to `position` seconds from this tween's start (delay included).
    void Goto(double position);
    bool ReachedEnd() const;
    Tween* root() { return parent_ ? parent_->root() : this; }

    float duration_;
    Ease ease_ = Ease::OutQuad;

private:
    friend class TweenRunner;
    friend class Sequence;
    void FinishIfDone();

    std::optional<AnimationCurve> curve_;
    float delay_ = 0;
    int loops_ = 1;
    LoopType loopType_ = LoopType::Restart;
    TimeMode timeMode_ = TimeMode::Game;
    NodeBinding link_;
    std::function<void()> onComplete_;
    Tween* parent_ = nullptr;  // the sequence this tween is nested in
    TweenRunner* manager_ = nullptr;
    double elapsed_ = 0;      // top level: seconds since the start, delay included
    double lastTime_ = -1;   // time after the delay last rendered; -1 before the start
    bool started_ = false;
    bool killed_ = false;
    bool completed_ = false;
    bool paused_ = false;
    bool atEnd_ = false;
};

}  // namespace lexiloop
