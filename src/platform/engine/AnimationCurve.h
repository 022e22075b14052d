#pragma once

#include <initializer_list>
#include <vector>

namespace lexiloop {

// A designer curve of keyframes (time, value, in/out tangents) evaluated by cubic Hermite
// segments; used as a tween ease and for the sideways paths of flying icons.
class AnimationCurve {
public:
    struct Key {
        float time = 0;
        float value = 0;
        float inTangent = 0;
        float outTangent = 0;
    };

    AnimationCurve() = default;
    AnimationCurve(std::initializer_list<Key> keys);
    explicit AnimationCurve(std::vector<Key> keys);
    // A straight line from (0, 0) to (1, 1).
    static AnimationCurve Linear();
    // Passes through the given (time, value) points with flat tangents at the ends and smooth
    // (finite-difference) tangents between.
    static AnimationCurve Smooth(std::initializer_list<std::pair<float, float>> points);

    float Evaluate(float time) const;
    bool empty() const { return keys_.empty(); }
    const std::vector<Key>& keys() const { return keys_; }

private:
    std::vector<Key> keys_;
};

}  // namespace lexiloop
