/*
 * Interpolates between time-sorted keys with cubic Hermite segments and holds the first and last
 * values outside them. The constructors sort the keys, which the binary search in Evaluate relies
 * on.
 */
#include "platform/engine/AnimationCurve.h"

#include <algorithm>

namespace lexiloop {

AnimationCurve::AnimationCurve(std::initializer_list<Key> keys) : AnimationCurve(std::vector<Key>(keys)) {}

AnimationCurve::AnimationCurve(std::vector<Key> keys) : keys_(std::move(keys)) {
    std::stable_sort(keys_.begin(), keys_.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::Linear() { return AnimationCurve{{0, 0, 1, 1}, {1, 1, 1, 1}}; }

AnimationCurve AnimationCurve::Smooth(std::initializer_list<std::pair<float, float>> points) {
    std::vector<std::pair<float, float>> p(points);
    std::vector<Key> keys;
    for (size_t i = 0; i < p.size(); ++i) {
        float tangent = 0;
        // Neighbours are taken in the order given, before any sorting, so the points need
        // ascending times. For (0, 0), (1, 3), (2, 4) the middle tangent is (4 - 0) / (2 - 0) = 2.
        if (i > 0 && i + 1 < p.size() && p[i + 1].first != p[i - 1].first)
            tangent = (p[i + 1].second - p[i - 1].second) / (p[i + 1].first - p[i - 1].first);
        keys.push_back({p[i].first, p[i].second, tangent, tangent});
    }
    return AnimationCurve(std::move(keys));
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) return 0;
    if (time <= keys_.front().time) return keys_.front().value;
    if (time >= keys_.back().time) return keys_.back().value;
    auto it = std::upper_bound(keys_.begin(), keys_.end(), time, [](float t, const Key& k) { return t < k.time; });
    const Key& k1 = *it;
    const Key& k0 = *(it - 1);
    float dt = k1.time - k0.time;
    if (dt <= 0) return k1.value;
    float s = (time - k0.time) / dt;
    float s2 = s * s, s3 = s2 * s;
    float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s, h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
    // Tangents are slopes per unit of time, so `dt` scales them to the 0 to 1 range of `s`. On the
    // Linear curve at 0.5 the terms are 0 + 0.125 + 0.5 - 0.125 = 0.5.
    return h00 * k0.value + h10 * dt * k0.outTangent + h01 * k1.value + h11 * dt * k1.inTangent;
}

}  // namespace lexiloop
