#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Ease.h"
#include "platform/engine/Vector3.h"

namespace lexiloop {

class Node;

// A small animation written in code: tracks that set properties of the animated node or of a
// node below it (by path, "" for the node itself) from keyframes over time, and events at times.
// Sampling is absolute: the same time always gives the same look.
class AnimationClip {
public:
    struct Key {
        float time = 0;
        float value = 0;
        Ease ease = Ease::Linear;  // shapes the segment that ends at this key
    };
    using Keys = std::vector<Key>;
    using FloatSetter = std::function<void(Node&, float)>;

    AnimationClip() = default;
    explicit AnimationClip(float length, bool loop = false) : length_(length), loop_(loop) {}

    float length() const { return length_; }
    bool loop() const { return loop_; }

    AnimationClip& Float(std::string path, FloatSetter setter, Keys keys);
    AnimationClip& Scale(std::string path, Keys keys);                     // uniform local scale
    AnimationClip& PositionX(std::string path, Keys keys);                 // local position
    AnimationClip& PositionY(std::string path, Keys keys);
    AnimationClip& Rotation(std::string path, Keys keys);                  // local degrees
    AnimationClip& Alpha(std::string path, Keys keys);                     // colour target or canvas group
    AnimationClip& Active(std::string path, std::vector<std::pair<float, bool>> steps);
    AnimationClip& Event(float time, std::function<void(Node&)> action);

    // Applies every track at `time` to the tree under `root`.
    void Sample(Node& root, float time) const;
    // Runs the events with times in (from, to]; with `includeFrom` also those at `from`.
    void FireEvents(Node& root, float from, float to, bool includeFrom) const;

    static float Evaluate(const Keys& keys, float time);

private:
    struct Track {
        std::string path;
        std::function<void(Node&, float)> apply;  // gets the target node and the clip time
    };
    struct TimedEvent {
        float time;
        std::function<void(Node&)> action;
    };
    float length_ = 0;
    bool loop_ = false;
    std::vector<Track> tracks_;
    std::vector<TimedEvent> events_;
};

}  // namespace lexiloop
