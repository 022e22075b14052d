#pragma once

#include <cstdint>
#include <random>
#include <vector>

#include "platform/engine/Renderable.h"
#include "platform/engine/Vector3.h"
#include "platform/render/Color.h"
#include "platform/render/TextureHandle.h"

namespace lexiloop {

// A simple particle system in scene space: particles leave the node's position in random
// directions, fall under gravity, shrink and fade over their lifetime. Emits `rate` per second
// while playing and `burst` at once on Play; Stop ends emission and lets live particles finish.
class ParticleEmitter : public Renderable {
public:
    float rate = 20;
    int burst = 0;
    float lifetime = 1;
    float speedMin = 0.5f, speedMax = 2;
    float sizeStart = 0.2f, sizeEnd = 0;
    float gravity = 0;       // scene units per second squared, downwards
    float spreadDegrees = 360;
    float directionDegrees = 90;  // centre of the spread, counter-clockwise from +x
    bool loop = true;        // keep emitting until Stop; otherwise emit for `duration`
    float duration = 1;
    std::vector<Color> colors{Color::White()};  // picked at random per particle
    TextureHandle texture;   // empty: a circle

    void Play();
    void Stop();
    void Clear() { particles_.clear(); }
    bool isEmitting() const { return emitting_; }
    bool isAlive() const { return emitting_ || !particles_.empty(); }
    size_t particleCount() const { return particles_.size(); }
    void Seed(uint32_t seed) { rng_.seed(seed); }

    void Draw(DrawContext& context) const override;

protected:
    void Update(float dt) override;
    void OnDisable() override { Clear(); emitting_ = false; }

private:
    struct Particle {
        Vector3 position, velocity;
        float age = 0, life = 1;
        Color color;
    };
    void Emit(int count);
    std::vector<Particle> particles_;
    std::mt19937 rng_{12345};
    bool emitting_ = false;
    float emitted_ = 0;
    float playTime_ = 0;
};

}  // namespace lexiloop
