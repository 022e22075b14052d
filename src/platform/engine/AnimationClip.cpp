/*
 * Builds clips as lists of closures and plays them back without keeping any playback state. The
 * track builders sort their keyframes by time once and store them inside a closure; those that
 * animate a number all go through Float, which evaluates the keys and hands the value to a setter.
 * Sample resolves the paths on each call and applies tracks in the order they were added, so a
 * later track wins on a shared property. Events fire separately, over an interval the caller
 * chooses.
 */
#include "platform/engine/AnimationClip.h"

#include <algorithm>

#include "platform/engine/Dispatch.h"
#include "platform/engine/IColorTarget.h"
#include "platform/engine/Node.h"
#include "platform/ui/CanvasGroup.h"

namespace lexiloop {

float AnimationClip::Evaluate(const Keys& keys, float time) {
    if (keys.empty()) return 0;
    if (time <= keys.front().time) return keys.front().value;
    for (size_t i = 1; i < keys.size(); ++i) {
        // The first key at or after `time` ends the segment. Keys (0, 10) and (2, 20) with linear
        // ease give t = 0.25 and a value of 12.5 at time 0.5. Two keys at one time make a jump:
        // the earlier gives the value at that instant, the later starts the next segment.
        if (time <= keys[i].time) {
            const Key& a = keys[i - 1];
            const Key& b = keys[i];
            float span = b.time - a.time;
            float t = span > 0 ? (time - a.time) / span : 1.0f;
            return a.value + (b.value - a.value) * EaseValue(b.ease, t);
        }
    }
    return keys.back().value;
}

AnimationClip& AnimationClip::Float(std::string path, FloatSetter setter, Keys keys) {
    // Evaluate needs ascending times; the stable sort keeps keys of equal time in the order given,
    // which decides the direction of a jump.
    std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
    tracks_.push_back({std::move(path), [setter = std::move(setter), keys = std::move(keys)](Node& n, float t) {
                           setter(n, Evaluate(keys, t));
                       }});
    return *this;
}

AnimationClip& AnimationClip::Scale(std::string path, Keys keys) {
    return Float(std::move(path), [](Node& n, float v) { n.SetLocalScale(v); }, std::move(keys));
}

AnimationClip& AnimationClip::PositionX(std::string path, Keys keys) {
    return Float(std::move(path), [](Node& n, float v) {
        Vector3 p = n.localPosition();
        n.SetLocalPosition({v, p.y, p.z});
    }, std::move(keys));
}

AnimationClip& AnimationClip::PositionY(std::string path, Keys keys) {
    return Float(std::move(path), [](Node& n, float v) {
        Vector3 p = n.localPosition();
        n.SetLocalPosition({p.x, v, p.z});
    }, std::move(keys));
}

AnimationClip& AnimationClip::Rotation(std::string path, Keys keys) {
    return Float(std::move(path), [](Node& n, float v) { n.SetLocalRotation(v); }, std::move(keys));
}

AnimationClip& AnimationClip::Alpha(std::string path, Keys keys) {
    return Float(std::move(path), [](Node& n, float v) {
        // A canvas group on the node takes the alpha alone; without one, it goes to the colour
        // targets on this node, not to those on its children.
        if (auto* group = n.GetComponent<CanvasGroup>()) {
            group->alpha = v;
            return;
        }
        for (auto& b : n.behaviours())
            if (auto* target = dynamic_cast<IColorTarget*>(b.get())) target->SetColor(target->GetColor().WithAlpha(v));
    }, std::move(keys));
}

AnimationClip& AnimationClip::Active(std::string path, std::vector<std::pair<float, bool>> steps) {
    std::stable_sort(steps.begin(), steps.end(), [](auto& a, auto& b) { return a.first < b.first; });
    tracks_.push_back({std::move(path), [steps = std::move(steps)](Node& n, float t) {
                           if (steps.empty()) return;
                           // The first step's value also holds before its time: steps (1, true)
                           // and (2, false) give true at 0.5 and false from 2 on.
                           bool active = steps.front().second;
                           for (auto& [time, value] : steps)
                               if (time <= t) active = value;
                           n.SetActive(active);
                       }});
    return *this;
}

AnimationClip& AnimationClip::Event(float time, std::function<void(Node&)> action) {
    events_.push_back({time, std::move(action)});
    std::stable_sort(events_.begin(), events_.end(), [](auto& a, auto& b) { return a.time < b.time; });
    return *this;
}

void AnimationClip::Sample(Node& root, float time) const {
    for (auto& track : tracks_) {
        Node* target = track.path.empty() ? &root : root.Find(track.path);
        if (target) SafeCall("animation track", [&] { track.apply(*target, time); });
    }
}

void AnimationClip::FireEvents(Node& root, float from, float to, bool includeFrom) const {
    for (auto& e : events_) {
        // Leaving out `from` keeps an event on the border of two consecutive steps from firing
        // twice: one at 0.5 fires in (0.4, 0.5] but not in (0.5, 0.6].
        bool hit = (e.time > from || (includeFrom && e.time >= from)) && e.time <= to;
        if (hit) SafeCall("animation event", [&] { e.action(root); });
    }
}

}  // namespace lexiloop
