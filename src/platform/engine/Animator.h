#pragma once

#include <functional>
#include <map>
#include <string>

#include "platform/engine/AnimationClip.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Tween.h"

namespace lexiloop {

// Plays named states, each an AnimationClip, on its node's subtree. Play restarts a state from
// its beginning; the look changes at the next engine animation pass, or at once with Update(0).
// When a non-looping clip reaches its end the end handler is called once with the state's name.
// Runs only while active in hierarchy.
class Animator : public Behaviour {
public:
    void AddState(std::string name, AnimationClip clip);
    bool HasState(const std::string& name) const { return states_.count(name) != 0; }
    void Play(const std::string& state);
    // Advances the current state by `dt` seconds and applies it (0 applies the current time).
    void Update(float dt) override;
    void SetEndHandler(std::function<void(const std::string& state)> handler) { onEnd_ = std::move(handler); }

    const std::string& currentState() const { return current_; }
    float time() const { return time_; }
    bool isPlaying() const { return playing_; }
    TimeMode timeMode = TimeMode::Game;

private:
    friend class Engine;
    bool UpdatesInOwnPhase() const override { return true; }
    void Advance(float dt);
    std::map<std::string, AnimationClip> states_;
    std::string current_;
    float time_ = 0;
    bool playing_ = false;
    bool fresh_ = false;  // played, and its start not yet applied
    std::function<void(const std::string&)> onEnd_;
};

}  // namespace lexiloop
