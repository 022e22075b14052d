/*
 * Turns a position in seconds into the spans of animation that a subclass renders. Goto takes off
 * the delay, starts the tween once, splits the way from the last rendered time into passes and
 * hands each piece to RenderSpan. FinishIfDone then marks the tween complete, so it has to follow
 * Goto. Nested tweens are never marked complete by Goto, which runs their callback itself and
 * leaves them free to be played again.
 */
#include "platform/engine/Tween.h"

#include <cmath>
#include <limits>

#include "platform/engine/Dispatch.h"

namespace lexiloop {

namespace {
// Frame times add up in binary fractions; a step that lands within this of a mark counts as on it.
constexpr double kEpsilon = 1e-6;
}  // namespace

TweenPtr Tween::SetEase(Ease ease) {
    ease_ = ease;
    // Eased prefers a curve whenever one is set, so an old curve would hide the new ease.
    curve_.reset();
    return shared_from_this();
}

TweenPtr Tween::SetEase(AnimationCurve curve) {
    curve_ = std::move(curve);
    return shared_from_this();
}

TweenPtr Tween::SetDelay(float seconds) {
    delay_ = seconds < 0 ? 0 : seconds;
    return shared_from_this();
}

TweenPtr Tween::SetLoops(int loops, LoopType type) {
    // Zero loops becomes one pass and a negative count becomes kInfinite, so loops_ is never 0.
    loops_ = loops < 0 ? kInfinite : (loops == 0 ? 1 : loops);
    loopType_ = type;
    return shared_from_this();
}

TweenPtr Tween::SetUpdate(TimeMode mode) {
    timeMode_ = mode;
    return shared_from_this();
}

TweenPtr Tween::SetLink(Node* node) {
    link_ = NodeBinding(node);
    return shared_from_this();
}

TweenPtr Tween::OnComplete(std::function<void()> callback) {
    onComplete_ = std::move(callback);
    return shared_from_this();
}

double Tween::TotalDuration() const {
    if (loops_ == kInfinite) return std::numeric_limits<double>::infinity();
    return delay_ + static_cast<double>(duration_) * loops_;
}

bool Tween::IsLinkedTo(const Node* node) const { return link_.bound() && link_.Get() == node; }

bool Tween::LinksAlive() const { return !link_.bound() || link_.Alive(); }

void Tween::Kill() {
    if (killed_) return;
    killed_ = true;
    KillNested();
}

void Tween::Complete() {
    // A nested tween is left alone because its position is set by its sequence.
    if (!IsActive() || loops_ == kInfinite || parent_) return;
    if (!LinksAlive()) {
        Kill();
        return;
    }
    elapsed_ = TotalDuration();
    Goto(elapsed_);
    FinishIfDone();
}

bool Tween::ReachedEnd() const {
    return loops_ != kInfinite && started_ && lastTime_ >= static_cast<double>(duration_) * loops_ - kEpsilon;
}

void Tween::FinishIfDone() {
    if (killed_ || completed_ || !ReachedEnd()) return;
    completed_ = true;
    if (onComplete_) {
        auto callback = onComplete_;
        SafeCall("tween completion", callback);
    }
}

void Tween::Goto(double position) {
    double t = position - delay_;
    if (!started_) {
        if (t < -kEpsilon) return;
        started_ = true;
        // Startup waits until the delay has passed, not until the tween is made, and runs once
        // because started_ is set first.
        SafeCall("tween start", [this] { Startup(); });
    }
    const double d = duration_;
    const double total = loops_ == kInfinite ? std::numeric_limits<double>::infinity() : d * loops_;
    t = std::clamp(t, 0.0, total);
    // Snapping to the exact total lets the last span finish on the end value despite rounding.
    if (t >= total - kEpsilon) t = total;
    const bool first = lastTime_ < 0;
    const double last = first ? 0.0 : lastTime_;
    const bool yoyo = loopType_ == LoopType::Yoyo;
    // Odd yoyo passes are mirrored: with d = 2, time 0.5 of pass 1 renders as 1.5.
    auto mapped = [&](long pass, double x) { return (yoyo && (pass % 2 == 1)) ? d - x : x; };

    if (d <= 0) {
        // Nothing to interpolate: the end state is the only state.
        if (first) RenderSpan(0, 0, true);
        lastTime_ = total;
    } else if (t >= last) {
        // A mark exactly on a pass boundary belongs to the end of the earlier pass.
        auto passOf = [&](double x) { return x <= 0 ? 0L : static_cast<long>(std::ceil(x / d - kEpsilon)) - 1; };
        // With d = 1, three loops and a move from 0.8 to 2.3, passes 0 to 2 render 0.8 to 1, 0 to
        // 1 and 0 to 0.3.
        long fromPass = passOf(last), toPass = passOf(t);
        for (long pass = fromPass; pass <= toPass && !killed_; ++pass) {
            bool fresh = first || pass != fromPass;
            if (pass != fromPass && !yoyo) Rewind();
            double a = pass == fromPass ? last - pass * d : 0.0;
            double b = pass == toPass ? t - pass * d : d;
            // A later yoyo pass begins where the previous one ended, so its start counts as
            // rendered already.
            bool includeStart = fresh && (first || !yoyo);
            RenderSpan(mapped(pass, a), mapped(pass, b), includeStart);
        }
        lastTime_ = t;
    } else {
        // Only a nested tween inside a yoyo sequence runs backwards.
        auto passOf = [&](double x) { return static_cast<long>(std::floor(x / d + kEpsilon)); };
        // At the very end floor gives one pass too many: time 3 with d = 1 and three loops gives
        // 3, held to pass 2.
        long fromPass = std::min(passOf(last), loops_ == kInfinite ? passOf(last) : long(loops_ - 1));
        long toPass = passOf(t);
        for (long pass = fromPass; pass >= toPass && !killed_; --pass) {
            double a = pass == fromPass ? last - pass * d : d;
            double b = pass == toPass ? t - pass * d : 0.0;
            RenderSpan(mapped(pass, a), mapped(pass, b), false);
        }
        lastTime_ = t;
    }
    bool end = ReachedEnd();
    // Only nested tweens report here; atEnd_ stops a repeat while the tween rests at its end.
    if (parent_ && end && !atEnd_ && onComplete_ && !killed_) {
        auto callback = onComplete_;
        SafeCall("tween completion", callback);
    }
    atEnd_ = end;
}

}  // namespace lexiloop
