/*
 * Moves a clip's clock and applies the clip to the node's subtree. Play only resets the clock and
 * flags; Advance then moves time, samples the look, fires the events passed and, for a non-looping
 * clip, stops and reports the end. Event actions may switch states in the middle of a step, so
 * Advance compares the current state with the one it began with.
 */
#include "platform/engine/Animator.h"

#include <cmath>

#include "platform/Log.h"
#include "platform/engine/Dispatch.h"
#include "platform/engine/Node.h"

namespace lexiloop {

void Animator::AddState(std::string name, AnimationClip clip) { states_[std::move(name)] = std::move(clip); }

void Animator::Play(const std::string& state) {
    if (!HasState(state)) {
        Log::Error("[Animator] No state '" + state + "' on '" + node().name() + "'");
        return;
    }
    current_ = state;
    time_ = 0;
    playing_ = true;
    fresh_ = true;
}

void Animator::Update(float dt) { Advance(dt); }

void Animator::Advance(float dt) {
    if (!playing_) return;
    auto it = states_.find(current_);
    if (it == states_.end()) return;
    const AnimationClip& clip = it->second;
    std::string state = current_;
    float from = time_;
    bool includeFrom = fresh_;
    fresh_ = false;
    float to = from + std::max(0.0f, dt);
    if (clip.loop() && clip.length() > 0) {
        // Events of every pass crossed, then the look at the wrapped time.
        while (to > clip.length()) {
            // With length 1, `from` 0.9 and a step of 1.3, this fires (0.9, 1], then [0, 1], and
            // leaves 0.2 for the final sample. Time 0 of a new pass has not fired yet, hence
            // `includeFrom`.
            clip.FireEvents(node(), from, clip.length(), includeFrom);
            if (current_ != state || !playing_) return;
            to -= clip.length();
            from = 0;
            includeFrom = true;
        }
        time_ = to;
        clip.Sample(node(), time_);
        clip.FireEvents(node(), from, to, includeFrom);
        return;
    }
    // Frame times add up in binary fractions: a step landing within a microsecond of the end is the end.
    time_ = to >= clip.length() - 1e-6f ? clip.length() : to;
    clip.Sample(node(), time_);
    clip.FireEvents(node(), from, time_, includeFrom);
    if (current_ != state || time_ != clip.length() || !playing_ || (from == time_ && !includeFrom)) return;
    // Cleared before the handler runs, so a Play made inside it stays in effect.
    playing_ = false;
    if (onEnd_) {
        // The copy lets the handler replace the end handler while it is running.
        auto handler = onEnd_;
        SafeCall("animation end", [&] { handler(state); });
    }
}

}  // namespace lexiloop
