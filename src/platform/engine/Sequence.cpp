/*
 * Plays nested tweens and callbacks by turning each move of the sequence's own time into Goto
 * calls on the pieces it touches. Add collects the pieces before the start, keeping entries_
 * sorted by time and duration_ at least as long as the latest end. RenderSpan then walks the
 * entries in the direction of travel and asks Stop before each one, because a callback or a dying
 * node can end the timeline midway.
 */
#include "platform/engine/Sequence.h"

#include <algorithm>

#include "platform/Log.h"
#include "platform/engine/Dispatch.h"

namespace lexiloop {

namespace {
// Slack in seconds for comparing times, since sums of float durations rarely meet exactly.
constexpr double kEpsilon = 1e-6;
}

void Sequence::Add(Entry entry) {
    if (started_) {
        Log::Warning("[Sequence] Ignored a piece added after the sequence started");
        return;
    }
    entry.order = nextOrder_++;
    if (entry.tween) {
        // A tween has one parent at most; one already nested, or the sequence itself, is dropped
        // without a warning.
        if (entry.tween->parent_ || entry.tween.get() == this) return;
        entry.tween->parent_ = this;
        if (entry.tween->loops_ == kInfinite) entry.tween->loops_ = 1;  // nested pieces must end
    }
    // Must follow the loop change above, as end() depends on the tween's total duration.
    duration_ = std::max(duration_, static_cast<float>(entry.end()));
    // upper_bound places a piece after those with the same time: adding one at 1 to pieces at 0,
    // 1, 1 puts it last.
    auto pos = std::upper_bound(entries_.begin(), entries_.end(), entry.at,
                                [](double at, const Entry& e) { return at < e.at; });
    entries_.insert(pos, std::move(entry));
}

SequencePtr Sequence::Insert(float atTime, TweenPtr tween) {
    if (tween) Add({std::max(0.0f, atTime), std::move(tween), {}, 0});
    return std::static_pointer_cast<Sequence>(shared_from_this());
}

SequencePtr Sequence::Append(TweenPtr tween) {
    // Remembered before Insert lengthens duration_. Appending a 1 s tween at 2 makes the duration
    // 3, and a Join then still starts at 2.
    lastAppendAt_ = duration_;
    return Insert(duration_, std::move(tween));
}

SequencePtr Sequence::Join(TweenPtr tween) { return Insert(static_cast<float>(lastAppendAt_), std::move(tween)); }

SequencePtr Sequence::AppendInterval(float seconds) {
    // Only the length grows, with no entry made; the next Append starts after the gap, while Join
    // still uses the last appended tween.
    if (!started_ && seconds > 0) duration_ += seconds;
    return std::static_pointer_cast<Sequence>(shared_from_this());
}

SequencePtr Sequence::InsertCallback(float atTime, std::function<void()> callback) {
    Add({std::max(0.0f, atTime), nullptr, std::move(callback), 0});
    return std::static_pointer_cast<Sequence>(shared_from_this());
}

SequencePtr Sequence::AppendCallback(std::function<void()> callback) {
    return InsertCallback(duration_, std::move(callback));
}

// This and the setters below repeat the base ones only to return a SequencePtr, so calls can be
// chained.
SequencePtr Sequence::SetLoops(int loops, LoopType type) {
    Tween::SetLoops(loops, type);
    return std::static_pointer_cast<Sequence>(shared_from_this());
}
SequencePtr Sequence::SetUpdate(TimeMode mode) {
    Tween::SetUpdate(mode);
    return std::static_pointer_cast<Sequence>(shared_from_this());
}
SequencePtr Sequence::SetLink(Node* node) {
    Tween::SetLink(node);
    return std::static_pointer_cast<Sequence>(shared_from_this());
}
SequencePtr Sequence::OnComplete(std::function<void()> callback) {
    Tween::OnComplete(std::move(callback));
    return std::static_pointer_cast<Sequence>(shared_from_this());
}

bool Sequence::LinksAlive() const {
    if (!Tween::LinksAlive()) return false;
    for (auto& e : entries_)
        if (e.tween && !e.tween->LinksAlive()) return false;
    return true;
}

void Sequence::KillNested() {
    for (auto& e : entries_)
        if (e.tween) e.tween->Kill();
}

// True when the whole timeline must stop: killed by a callback, or a linked node died.
bool Sequence::Stop() {
    Tween* top = root();
    // Asks the outermost timeline, so a nested sequence stops along with the one that drives it.
    if (top->killed_) return true;
    if (!top->LinksAlive()) {
        top->Kill();
        return true;
    }
    return false;
}

void Sequence::Rewind() {
    // Goes backwards so the earliest piece is reset last and its start value wins when several
    // pieces drive the same property.
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it)
        if (it->tween && it->tween->started_) it->tween->Goto(0);
}

void Sequence::RenderSpan(double from, double to, bool includeStart) {
    // Eases the sequence's time as a whole before any piece sees it; an overshooting curve can
    // therefore make the span run backwards. The check on d avoids dividing by zero.
    const double d = duration_;
    if (d > 0 && (curve_ || ease_ != Ease::Linear)) {
        from = d * Eased(static_cast<float>(from / d));
        to = d * Eased(static_cast<float>(to / d));
    }
    if (to >= from) {
        for (size_t i = 0; i < entries_.size(); ++i) {
            if (Stop()) return;
            Entry& e = entries_[i];
            if (e.callback) {
                // The start is left out unless includeStart is set, and the end is included. Going
                // from 1 to 2 fires a callback at 2 but not one at 1, and the next span from 2
                // does not fire it again.
                bool crossed = (e.at > from + kEpsilon || (includeStart && e.at >= from - kEpsilon)) && e.at <= to + kEpsilon;
                if (crossed) {
                    // Calls a copy, so the callable outlives its entry if that goes away during
                    // the call.
                    auto callback = e.callback;
                    SafeCall("sequence callback", callback);
                }
                continue;
            }
            if (to + kEpsilon < e.at) continue;                              // not reached yet
            // A finished piece is left alone, but one that never started still gets its Goto, even
            // if time has jumped past it.
            if (!includeStart && from >= e.end() - kEpsilon && e.tween->started_) continue;  // already done
            e.tween->Goto(std::max(0.0, to - e.at));
        }
    } else {
        // Backwards in time the later pieces go first, so earlier ones have the last word on
        // shared properties.
        for (size_t i = entries_.size(); i-- > 0;) {
            if (Stop()) return;
            Entry& e = entries_[i];
            if (e.callback) {
                // Mirrors the forward rule: going from 2 to 1 fires a callback at 1 but not one at
                // 2.
                if (e.at >= to - kEpsilon && e.at < from - kEpsilon) {
                    auto callback = e.callback;
                    SafeCall("sequence callback", callback);
                }
                continue;
            }
            // Skips pieces that never started or begin after the span; the next line skips those
            // that ended before it.
            if (!e.tween->started_ || from <= e.at - kEpsilon) continue;
            if (to >= e.end() + kEpsilon) continue;
            // A piece passed over completely is clamped to 0, its start.
            e.tween->Goto(std::max(0.0, to - e.at));
        }
    }
}

}  // namespace lexiloop
